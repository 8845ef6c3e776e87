// The screen's pixels and the cursor, read back from a window of the test's own.
#include "platform/win32/WinScreenPixels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "unit/win32/TestWindow.h"

namespace morvane {
namespace {

// Blue, green, red: the colour of the test window.
constexpr std::uint8_t kBlue = 0x30, kGreen = 0x60, kRed = 0x90;

TEST(WinScreenPixels, AWindowsClientAreaIsCopiedAsItShows) {
  // RGB takes red first, while the copied pixels come blue first.
  TestWindow window(RGB(kRed, kGreen, kBlue));
  WinWindowSystem windows;
  WinScreenPixels screen;
  const Rect area = *windows.clientRect(window.id());
  // Three bytes for each pixel and no fill between rows: 200 x 150 gives a stride of 600 and 90000
  // bytes in all. The view points into this vector, so it must not be resized while in use.
  std::vector<std::uint8_t> pixels(std::size_t(area.width()) * area.height() * 3);
  const Bgr24View view{pixels.data(), area.width() * 3, area.width(), area.height()};
  // The window may take a moment to show its background.
  ASSERT_TRUE(PumpMessagesUntil([&] {
    // Copies the screen anew on each try and looks at the first pixel only; the loop below then
    // checks the rest of that last copy.
    return screen.copyScreen(area, view) && pixels[0] == kBlue && pixels[1] == kGreen &&
           pixels[2] == kRed;
  }));
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    ASSERT_EQ(pixels[i], kBlue) << "pixel " << i / 3;
    ASSERT_EQ(pixels[i + 1], kGreen) << "pixel " << i / 3;
    ASSERT_EQ(pixels[i + 2], kRed) << "pixel " << i / 3;
  }
}

TEST(WinScreenPixels, TheCursorComesWithItsPositionAndAnOutline) {
  TestWindow window;
  // Lies inside the client area, which starts at (120, 80), so the window's own arrow is the
  // cursor expected to show.
  SetCursorPos(150, 100);
  WinScreenPixels screen;
  std::optional<CursorImage> cursor;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    cursor = screen.currentCursor();
    return cursor && cursor->position == Point{150, 100};
  })) << (cursor ? "at " + std::to_string(cursor->position.x) + "," +
                       std::to_string(cursor->position.y)
                 : "no cursor");
  ASSERT_GT(cursor->width, 0);
  // One 32-bit value for each pixel, with alpha in the top byte.
  ASSERT_EQ(cursor->argb.size(), std::size_t(cursor->width) * cursor->height);
  EXPECT_TRUE(std::ranges::any_of(cursor->argb, [](std::uint32_t p) { return p >> 24 == 255; }))
      << "opaque pixels";
  EXPECT_TRUE(std::ranges::any_of(cursor->argb, [](std::uint32_t p) { return p >> 24 == 0; }))
      << "see-through pixels";
  // With premultiplied colours no channel can exceed alpha: full red at alpha 128 is stored as
  // 128, not 255.
  EXPECT_TRUE(std::ranges::all_of(cursor->argb, [](std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    return (p & 0xFF) <= alpha && ((p >> 8) & 0xFF) <= alpha && ((p >> 16) & 0xFF) <= alpha;
  })) << "premultiplied";
}

}  // namespace
}  // namespace morvane
