#pragma once

#include <string>

#include "imaging/TBitmap.h"

namespace morvane {

// Writes a truecolour PNG file: IHDR, the zlib stream of Sub-filtered rows in IDAT chunks of
// 65535 bytes (the last one shorter) and IEND. `level` is zlib's compression level; levels
// outside 0 to 9 are brought to the nearer end. An empty image gives a file of 0 bytes, since
// a PNG cannot describe a picture without pixels. The whole filtered picture is held in memory
// and compressed on every processor at once; safe to call from any thread.
void WritePng(const TBitmap& image, const std::string& fileName, int level);

}  // namespace morvane
