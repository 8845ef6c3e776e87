#include "imaging/ColourDepth.h"

namespace morvane {

void NormalizeBitDepth(TBitmap& image) {
  const TBitDepth depth = image.bitDepth();
  image.setBitDepth(bd24Bit);
  image.setBitDepth(depth);
}

void ConvertToTrueColor(TBitmap& image) {
  TBitmap trueColor;
  trueColor.setWidth(image.width());
  trueColor.setHeight(image.height());
  trueColor.setBitDepth(bd24Bit);
  trueColor.draw(0, 0, image);
  image = std::move(trueColor);
}

}  // namespace morvane
