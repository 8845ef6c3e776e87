#pragma once

#include "imaging/TBitmap.h"

namespace morvane {

// Runs right after a capture image is filled: a clipboard picture (bdDevice) moves into a 24-bit
// pixel store and still reads bdDevice; a bd24Bit or empty image is left as it is.
void NormalizeBitDepth(TBitmap& image);

// Redraws the picture into a new bd24Bit image without palette and makes the capture that.
void ConvertToTrueColor(TBitmap& image);

}  // namespace morvane
