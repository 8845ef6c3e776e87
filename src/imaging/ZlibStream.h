#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace morvane {

// The whole of `data` as one zlib stream (deflate, 32 KiB window) at zlib's compression level 0
// to 9, several times faster than zlib and mostly smaller; level 0 stores the data uncompressed.
// The data is cut into `pieces` parts that are compressed at the same time on as many threads and
// joined into the one stream. Safe to call from several threads at once.
std::vector<std::uint8_t> CompressToZlibStream(std::span<const std::uint8_t> data, int level,
                                               int pieces);

// How many pieces are worth compressing at once on this machine for `size` bytes: one per
// processor, each large enough that its start-up and the history it cannot see cost little.
int PiecesWorthCompressing(std::size_t size);

}  // namespace morvane
