#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "imaging/TBitmap.h"

namespace morvane {

struct JpegOptions {
  int quality = 85;  // 1 to 100
  bool progressive = false;
};

// Writes a JFIF file compressed by libjpeg with its defaults, the given quality as a baseline
// table set and the floating-point DCT; progressive files use the standard progression with
// optimised Huffman tables. The capture itself is not changed. An empty image gives a file of
// 0 bytes. A libjpeg failure raises "JPEG エラー #<libjpeg's message code>".
void WriteJpeg(const TBitmap& image, const std::string& fileName, const JpegOptions& options);

// The bytes WriteJpeg writes. A stream that would outgrow `sizeLimit` bytes fails as when memory
// runs out.
std::vector<std::uint8_t> CompressJpeg(
    const TBitmap& image, const JpegOptions& options,
    std::size_t sizeLimit = std::numeric_limits<std::size_t>::max());

}  // namespace morvane
