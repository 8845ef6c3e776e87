/*
 * Clips the cursor's rectangle to the target once, then blends the remaining pixels channel by
 * channel into the target's blue, green, red bytes.
 */
#include "capture/DrawCursor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace morvane {

namespace {

// source + destination * (1 - alpha), rounded. A channel above its alpha breaks the
// premultiplied form; such a pixel saturates instead of wrapping around.
std::uint8_t blend(std::uint32_t source, std::uint32_t destination, std::uint32_t alpha) {
  // Adding 127 rounds to nearest: source 100 over destination 200 at alpha 128 gives 100 + 25527 /
  // 255 = 200.
  const std::uint32_t value = source + (destination * (255 - alpha) + 127) / 255;
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
}

}  // namespace

void DrawCursor(const CursorImage& cursor, Point at, const Bgr24View& target) {
  // With fewer pixels than the size promises, the loops would read past the end, so nothing is
  // drawn.
  if (cursor.argb.size() < std::size_t(cursor.width) * std::size_t(cursor.height)) return;
  // Bounds are in cursor coordinates: at.x = -5 starts at column 5. A cursor wholly outside gets
  // an empty range.
  const int left = std::max(0, -at.x);
  const int right = std::min(cursor.width, target.width - at.x);
  const int top = std::max(0, -at.y);
  const int bottom = std::min(cursor.height, target.height - at.y);
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* from = cursor.argb.data() + std::size_t(y) * std::size_t(cursor.width);
    std::uint8_t* to = target.row(at.y + y);
    for (int x = left; x < right; ++x) {
      const std::uint32_t pixel = from[x];
      const std::uint32_t alpha = pixel >> 24;
      std::uint8_t* bgr = to + std::ptrdiff_t(at.x + x) * 3;
      bgr[0] = blend(pixel & 0xff, bgr[0], alpha);
      bgr[1] = blend((pixel >> 8) & 0xff, bgr[1], alpha);
      bgr[2] = blend((pixel >> 16) & 0xff, bgr[2], alpha);
    }
  }
}

}  // namespace morvane
