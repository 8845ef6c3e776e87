#pragma once

#include <string>

#include "imaging/TBitmap.h"

namespace morvane {

// Writes a Windows bitmap file: file header, BITMAPINFOHEADER, the palette (when the image
// carries one that is not a halftone substitute) and the 24-bit pixel store as it lies in
// memory. An empty image gives a file of 0 bytes.
void WriteBmp(const TBitmap& image, const std::string& fileName);

}  // namespace morvane
