#pragma once

#include <string>

#include "imaging/TBitmap.h"

namespace morvane {

// Writes a flat, uncompressed 8-bit RGB Photoshop file: a 40-byte header, then the red, green
// and blue planes, each from the top row down. An image of another depth is converted to
// bd24Bit in place first.
void WritePsd(TBitmap& image, const std::string& fileName);

}  // namespace morvane
