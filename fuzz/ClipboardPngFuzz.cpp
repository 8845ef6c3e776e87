// A picture another program puts on the clipboard: any bytes offered as PNG decode to a picture
// of the size its header states, or to nothing, and never past the side limit.
#include <cstdint>
#include <cstdlib>

#include "platform/png/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kMaxSide = 512;  // keeps each run's memory small; larger headers must be refused
  const auto picture = morvane::DecodePng({data, size}, kMaxSide);
  if (picture) {
    const bool sized = picture->width > 0 && picture->height > 0 && picture->width <= kMaxSide &&
                       picture->height <= kMaxSide &&
                       picture->bgr.size() == std::size_t(picture->width) * picture->height * 3;
    if (!sized) std::abort();
  }
  return 0;
}
