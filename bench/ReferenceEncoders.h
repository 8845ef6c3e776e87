#pragma once

#include <string>

#include "imaging/TBitmap.h"

namespace morvane::bench {

enum class LibpngFilters {
  OwnChoice,  // libpng's default encoder: its own filter choice and zlib strategy
  // The Sub filter on every row, zlib's default strategy and IDAT chunks of 65535 bytes: our
  // file as plain streaming zlib makes it, the size our writer must not exceed at a level.
  SubOnly,
};

// libpng at a zlib level.
void EncodeWithLibpng(const TBitmap& image, int level, const std::string& fileName,
                      LibpngFilters filters = LibpngFilters::OwnChoice);

// libjpeg-turbo with its defaults at a quality, with its default (accurate integer) DCT or
// the floating-point one. Rows go in as they lie, as ours do.
void EncodeWithLibjpegTurbo(const TBitmap& image, int quality, bool floatDct,
                            const std::string& fileName);

}  // namespace morvane::bench
