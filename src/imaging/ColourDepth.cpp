#include "imaging/ColourDepth.h"

namespace morvane {

void NormalizeBitDepth(TBitmap& image) {
  const TBitDepth depth = image.bitDepth();
  image.setBitDepth(bd24Bit);
  image.setBitDepth(depth);
}

void ConvertToTrueColor(TBitmap& image) {
  // A bd24Bit picture redrawn onto a new one would come out pixel for pixel the same, so only
  // its palette goes.
  if (image.bitDepth() == bd24Bit) {
    image.setPalette(std::nullopt);
    return;
  }
  TBitmap trueColor = TBitmap::ForOverwrite(image.width(), image.height());
  trueColor.draw(0, 0, image);
  image = std::move(trueColor);
}

}  // namespace morvane
