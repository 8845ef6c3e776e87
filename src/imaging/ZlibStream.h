#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvane {

// The whole of `data` as one zlib stream (deflate, 32 KiB window) at compression level 0 to 9;
// level 0 stores the data uncompressed. Safe to call from several threads at once.
std::vector<std::uint8_t> CompressToZlibStream(std::span<const std::uint8_t> data, int level);

}  // namespace morvane
