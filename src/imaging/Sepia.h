#pragma once

#include "imaging/TBitmap.h"

namespace morvane {

// Tones a bd24Bit image in place: each pixel becomes its luma in green, the luma darkened by
// the power 4/3 in blue and lightened by the power 3/4 in red. Row padding is left alone.
void ApplySepia(TBitmap& image);

}  // namespace morvane
