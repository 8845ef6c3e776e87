#pragma once

#include <png.h>

namespace morvane {

// What both PNG readers hand libpng: warnings are ignored, and an error jumps back to the
// caller's setjmp.
void IgnoreLibpngWarning(png_structp png, png_const_charp message);
void StopOnLibpngError(png_structp png, png_const_charp message);

// Sets up the reading of any colour type and bit depth as 8-bit red, green and blue channels
// (in the order set after), with whatever alpha the picture brings.
void ReadAsEightBitColour(png_structp png, png_infop info);

}  // namespace morvane
