#include "platform/gnome/StagePixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvane {
namespace {

// A stage picture whose layout pixel (x, y) is drawn in `scale` x `scale` pixels of the colour
// (x * 40, y * 40, 200).
QImage StagePicture(int width, int height, int scale) {
  QImage picture(width * scale, height * scale, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      picture.setPixel(x, y, qRgb(x / scale * 40, y / scale * 40, 200));
    }
  }
  return picture;
}

// The blue-green-red bytes `area` of the layout holds.
std::vector<std::uint8_t> Expected(const Rect& area) {
  std::vector<std::uint8_t> bgr;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      bgr.insert(bgr.end(), {200, std::uint8_t(y * 40), std::uint8_t(x * 40)});
    }
  }
  return bgr;
}

TEST(StagePixelsTest, TheAreaIsCutFromThePictureAtTheLayoutsScale) {
  // A second monitor of 2x3 at the layout's left; the primary one of 4x3 beside it.
  const Rect monitor{2, 0, 6, 3};
  const Rect area{1, 1, 3, 3};
  for (const int scale : {1, 2, 3}) {
    std::vector<std::uint8_t> pixels(area.width() * area.height() * 3);
    const Bgr24View target{pixels.data(), area.width() * 3, area.width(), area.height()};
    ASSERT_TRUE(CopyFromStage(StagePicture(6, 3, scale), {6, 3}, monitor, area, target))
        << "scale " << scale;
    EXPECT_EQ(pixels, Expected({3, 1, 5, 3})) << "scale " << scale;
  }
}

TEST(StagePixelsTest, AnAreaOutsideTheMonitorIsRefused) {
  std::vector<std::uint8_t> pixels(2 * 2 * 3);
  const Bgr24View target{pixels.data(), 6, 2, 2};
  EXPECT_FALSE(CopyFromStage(StagePicture(4, 4, 1), {4, 4}, {0, 0, 4, 4}, {3, 3, 5, 5}, target));
}

}  // namespace
}  // namespace morvane
