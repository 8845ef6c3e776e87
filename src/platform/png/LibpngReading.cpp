/*
 * Gives libpng its warning and error callbacks and the transforms that bring palette, grey and
 * 16-bit pictures to 8-bit colour.
 */
#include "platform/png/LibpngReading.h"

namespace morvane {

void IgnoreLibpngWarning(png_structp, png_const_charp) {}

void StopOnLibpngError(png_structp png, png_const_charp) {
  // libpng does not allow an error callback to return.
  png_longjmp(png, 1);
}

void ReadAsEightBitColour(png_structp png, png_infop info) {
  const int colourType = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
}

}  // namespace morvane
