#pragma once

#include <string>

#include "imaging/TBitmap.h"

namespace morvane::bench {

// libpng's default encoder (its own filter choice and zlib strategy) at a zlib level.
void EncodeWithLibpng(const TBitmap& image, int level, const std::string& fileName);

// libjpeg-turbo with its defaults at a quality, with its default (accurate integer) DCT or
// the floating-point one. Rows go in as they lie, as ours do.
void EncodeWithLibjpegTurbo(const TBitmap& image, int quality, bool floatDct,
                            const std::string& fileName);

}  // namespace morvane::bench
