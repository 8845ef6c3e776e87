#include "platform/wayland/FramePixels.h"

#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// An XRGB buffer whose pixels carry letters in their blue channel (red and green set apart, so
// that a channel mix-up shows), `scale` buffer pixels per layout pixel each way.
std::vector<std::uint8_t> bufferOf(const std::vector<std::string>& rows, int scale) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& row : rows) {
    for (int copy = 0; copy < scale; ++copy) {
      for (char letter : row) {
        for (int again = 0; again < scale; ++again) {
          const auto blue = static_cast<std::uint8_t>(letter);
          bytes.insert(bytes.end(), {blue, 0x11, 0x22, 0x00});
        }
      }
    }
  }
  return bytes;
}

// The picture as rows of letters joined by '/'; '?' where green or red are wrong.
std::string lettersOf(const std::vector<std::uint8_t>& bgr, int width, int height) {
  std::string letters;
  for (int y = 0; y < height; ++y) {
    if (y > 0) letters += '/';
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = &bgr[static_cast<std::size_t>(y * width + x) * 3];
      letters += pixel[1] == 0x11 && pixel[2] == 0x22 ? static_cast<char>(pixel[0]) : '?';
    }
  }
  return letters;
}

struct Case {
  std::uint32_t transform;
  bool yInverted;
  int scale;
  std::string shown;  // what the output shows of the buffer "ABC/DEF" (or "DEF/ABC" inverted)
};

// The buffer holds ABC over DEF; the output shows it turned as its transform says.
TEST(FramePixels, TheOutputsTransformTurnsTheBufferIntoWhatIsShown) {
  const Case cases[] = {
      {WL_OUTPUT_TRANSFORM_NORMAL, false, 1, "ABC/DEF"},
      {WL_OUTPUT_TRANSFORM_90, false, 1, "DA/EB/FC"},  // shown a quarter turn clockwise
      {WL_OUTPUT_TRANSFORM_180, false, 1, "FED/CBA"},
      {WL_OUTPUT_TRANSFORM_270, false, 1, "CF/BE/AD"},
      {WL_OUTPUT_TRANSFORM_FLIPPED, false, 1, "CBA/FED"},  // mirrored left to right
      {WL_OUTPUT_TRANSFORM_FLIPPED_90, false, 1, "AD/BE/CF"},
      {WL_OUTPUT_TRANSFORM_FLIPPED_180, false, 1, "DEF/ABC"},
      {WL_OUTPUT_TRANSFORM_FLIPPED_270, false, 1, "FC/EB/DA"},
      // Rows stored bottom-up are put right before turning.
      {WL_OUTPUT_TRANSFORM_NORMAL, true, 1, "ABC/DEF"},
      {WL_OUTPUT_TRANSFORM_90, true, 1, "DA/EB/FC"},
      // A buffer twice as fine as the layout is sampled down to it.
      {WL_OUTPUT_TRANSFORM_NORMAL, false, 2, "ABC/DEF"},
      {WL_OUTPUT_TRANSFORM_90, false, 2, "DA/EB/FC"},
      {WL_OUTPUT_TRANSFORM_FLIPPED_270, true, 2, "FC/EB/DA"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> rows = c.yInverted ? std::vector<std::string>{"DEF", "ABC"}
                                                      : std::vector<std::string>{"ABC", "DEF"};
    const std::vector<std::uint8_t> buffer = bufferOf(rows, c.scale);
    const bool sideways = c.transform % 2 == 1;
    const int width = sideways ? 2 : 3;
    const int height = sideways ? 3 : 2;
    const FramePixels frame{buffer.data(),   WL_SHM_FORMAT_XRGB8888,
                            3 * c.scale,     2 * c.scale,
                            3 * c.scale * 4, c.yInverted,
                            c.transform,     width,
                            height};
    ASSERT_TRUE(IsReadableFrame(frame));
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width * height) * 3, 0);
    CopyFramePixels(frame, {}, {bgr.data(), width * 3, width, height});
    EXPECT_EQ(lettersOf(bgr, width, height), c.shown)
        << "transform " << c.transform << (c.yInverted ? " y-inverted" : "") << " scale "
        << c.scale;
  }
}

// A part of a turned output is cut from the whole of what it shows: here the output shows
// DA/EB/FC (see above) and the part is the right-hand column's lower two pixels.
TEST(FramePixels, APartIsCutFromWhatTheTurnedOutputShows) {
  for (const int scale : {1, 2}) {
    const std::vector<std::uint8_t> buffer = bufferOf({"ABC", "DEF"}, scale);
    const FramePixels frame{
        buffer.data(), WL_SHM_FORMAT_XRGB8888, 3 * scale, 2 * scale, 3 * scale * 4,
        false,         WL_OUTPUT_TRANSFORM_90, 2,         3};
    std::vector<std::uint8_t> bgr(2 * 3, 0);
    CopyFramePixels(frame, {1, 1}, {bgr.data(), 3, 1, 2});
    EXPECT_EQ(lettersOf(bgr, 1, 2), "B/C") << "scale " << scale;
  }
}

TEST(FramePixels, FramesThatCannotBeReadSafelyAreTurnedDown) {
  const FramePixels good{nullptr, WL_SHM_FORMAT_XRGB8888, 100, 10, 400, false, 0, 100, 10};
  EXPECT_TRUE(IsReadableFrame(good));
  FramePixels frame = good;
  frame.stride = 399;  // rows shorter than their pixels
  EXPECT_FALSE(IsReadableFrame(frame));
  frame = good;
  frame.transform = WL_OUTPUT_TRANSFORM_FLIPPED_270 + 1;
  EXPECT_FALSE(IsReadableFrame(frame));
  frame = good;
  frame.format = WL_SHM_FORMAT_RGB565;
  EXPECT_FALSE(IsReadableFrame(frame));
  frame = good;
  frame.height = 0;
  EXPECT_FALSE(IsReadableFrame(frame));
  frame = good;
  frame.shownWidth = 0;
  EXPECT_FALSE(IsReadableFrame(frame));
}

}  // namespace
}  // namespace morvane
