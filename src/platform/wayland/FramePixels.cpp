/*
 * Turns a captured frame's raw rows into upright 24-bit rows at layout size. IsReadableFrame has
 * to accept a frame first, because the copy divides by the shown size and relies on the stride and
 * format. CopyFramePixels works backwards from each target pixel: BufferPointOf turns the shown
 * point, integer scaling finds the buffer pixel, and ConvertShmRow converts the colours a row at a
 * time.
 */
#include "platform/wayland/FramePixels.h"

#include <wayland-client-protocol.h>

#include <algorithm>
#include <vector>

#include "platform/wayland/ShmPixels.h"

namespace morvane {
namespace {

bool turnsSideways(std::uint32_t transform) {
  return transform % 2 == 1;  // every quarter turn, flipped or not
}

}  // namespace

bool IsReadableFrame(const FramePixels& frame) {
  // The format is tested first, since the pixel size means something only for accepted formats.
  // Dividing the stride avoids an overflowing product: at 4 bytes a pixel, 7680 holds 1920 pixels,
  // while 7679 gives 1919 and is refused for that width.
  return CanConvertShmFormat(frame.format) && frame.width > 0 && frame.height > 0 &&
         frame.stride / ShmBytesPerPixel(frame.format) >= frame.width &&
         frame.transform <= WL_OUTPUT_TRANSFORM_FLIPPED_270 && frame.shownWidth > 0 &&
         frame.shownHeight > 0;
}

// A transform names how the output's buffer is turned against what it shows: for 90 the buffer
// holds the shown picture a quarter turn counter-clockwise, its top row in the buffer's left-hand
// column from the bottom up.
Point BufferPointOf(std::uint32_t transform, int x, int y, int width, int height) {
  const int right = width - 1 - x;
  const int bottom = height - 1 - y;
  switch (transform) {
    case WL_OUTPUT_TRANSFORM_90:
      // In a picture 4 wide and 2 high, (0, 0) lands at (0, 3) of a buffer 2 wide and 4 high.
      return {y, right};
    case WL_OUTPUT_TRANSFORM_180:
      return {right, bottom};
    case WL_OUTPUT_TRANSFORM_270:
      return {bottom, x};
    case WL_OUTPUT_TRANSFORM_FLIPPED:
      return {right, y};
    case WL_OUTPUT_TRANSFORM_FLIPPED_90:
      return {y, x};
    case WL_OUTPUT_TRANSFORM_FLIPPED_180:
      return {x, bottom};
    case WL_OUTPUT_TRANSFORM_FLIPPED_270:
      return {bottom, right};
    default:
      return {x, y};
  }
}

void CopyFramePixels(const FramePixels& frame, Point from, const Bgr24View& target) {
  const bool sideways = turnsSideways(frame.transform);
  // What is shown, turned as the buffer holds it, in layout units.
  const int turnedWidth = sideways ? frame.shownHeight : frame.shownWidth;
  const int turnedHeight = sideways ? frame.shownWidth : frame.shownHeight;
  const int bytesPerPixel = ShmBytesPerPixel(frame.format);
  auto pixelAt = [&](Point turned) {
    // The product is taken in 64 bits before dividing: with 2160 buffer rows showing 1080, row 100
    // becomes 200.
    int bufferY = static_cast<int>(static_cast<long long>(turned.y) * frame.height / turnedHeight);
    if (frame.yInverted) bufferY = frame.height - 1 - bufferY;
    const int bufferX =
        static_cast<int>(static_cast<long long>(turned.x) * frame.width / turnedWidth);
    return frame.pixels + static_cast<std::ptrdiff_t>(bufferY) * frame.stride +
           static_cast<std::ptrdiff_t>(bufferX) * bytesPerPixel;
  };
  // Unturned rows of equal width lie contiguous in the buffer and need no gathering; pixelAt still
  // scales the height.
  if (frame.transform == WL_OUTPUT_TRANSFORM_NORMAL && frame.width == frame.shownWidth) {
    for (int y = 0; y < target.height; ++y) {
      ConvertShmRow(frame.format, pixelAt({from.x, from.y + y}), target.row(y), target.width);
    }
    return;
  }
  // Holds one shown row in the source format, because its pixels may come from different buffer
  // rows.
  std::vector<std::uint8_t> gathered(static_cast<std::size_t>(target.width) * bytesPerPixel);
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      const Point turned = BufferPointOf(frame.transform, from.x + x, from.y + y, frame.shownWidth,
                                         frame.shownHeight);
      std::copy_n(pixelAt(turned), bytesPerPixel,
                  gathered.data() + static_cast<std::ptrdiff_t>(x) * bytesPerPixel);
    }
    ConvertShmRow(frame.format, gathered.data(), target.row(y), target.width);
  }
}

}  // namespace morvane
