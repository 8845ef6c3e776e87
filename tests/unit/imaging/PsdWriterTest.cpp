/*
 * Checks the PSD writer byte by byte against the layout it must produce: a 40-byte header, then
 * the red, green and blue planes, uncompressed and top row first. The fixture's write() saves to a
 * new file in a temporary folder and returns its bytes, from which the tests take header numbers
 * with Be32 and samples by offset.
 */
#include "imaging/PsdWriter.h"

#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/ColourDepth.h"

namespace morvane {
namespace {

std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The height is at offset 14 and the width at offset 18, where the tests below read them.
const std::vector<std::uint8_t> kHeaderOf2x1 = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3,
                                                0,   0,   0,   1,   0, 0, 0, 2, 0, 8, 0, 3, 0, 0,
                                                0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0};

class PsdWriter : public testing::Test {
 protected:
  std::vector<std::uint8_t> write(TBitmap& image) {
    const std::string name = folder.file("capture" + std::to_string(++count) + ".psd");
    WritePsd(image, name);
    return test::ReadFileBytes(name);
  }
  test::TempFolder folder;
  int count = 0;
};

TEST_F(PsdWriter, TwoPixelExampleGivesTheWholeFile) {
  TBitmap image(2, 1);
  test::SetPixel(image.pixels(), 0, 0, {10, 20, 30});
  test::SetPixel(image.pixels(), 1, 0, {40, 50, 60});
  std::vector<std::uint8_t> expected = kHeaderOf2x1;
  // Both reds come first, then both greens, then both blues.
  expected.insert(expected.end(), {10, 40, 20, 50, 30, 60});
  EXPECT_EQ(write(image), expected);
}

TEST_F(PsdWriter, PlanesRunFromTheTopRowWithoutRowPadding) {
  for (const int width : {1, 3, 5, 7}) {
    TBitmap image = test::PatternImage(width, 3);
    const auto file = write(image);
    const std::size_t plane = std::size_t(width) * 3;
    ASSERT_EQ(file.size(), 40 + 3 * plane);
    EXPECT_EQ(Be32(file, 14), 3u);
    EXPECT_EQ(Be32(file, 18), std::uint32_t(width));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        // At width 5 a plane has 15 bytes, so pixel 1,2 has its red at 40 + 11 = 51, its green at
        // 66 and its blue at 81.
        const std::size_t at = 40 + std::size_t(y) * width + x;
        const test::Rgb p = test::PatternAt(x, y);
        ASSERT_EQ(test::Rgb({file[at], file[at + plane], file[at + 2 * plane]}), p)
            << width << ": " << x << "," << y;
      }
    }
  }
}

TEST_F(PsdWriter, EmptyCaptureGivesAFortyByteHeader) {
  TBitmap image;
  const auto file = write(image);
  ASSERT_EQ(file.size(), 40u);
  EXPECT_EQ(Be32(file, 14), 0u);
  EXPECT_EQ(Be32(file, 18), 0u);
}

TEST_F(PsdWriter, ClipboardImageIsConvertedInPlaceFirst) {
  TBitmap image = test::PatternClipboardImage(2, 1);
  NormalizeBitDepth(image);
  const auto file = write(image);
  // NormalizeBitDepth leaves the depth at bdDevice, so it is the writer that changed the caller's
  // image. This is why write() takes a non-const reference.
  EXPECT_EQ(image.bitDepth(), bd24Bit);
  ASSERT_EQ(file.size(), 46u);
  EXPECT_EQ(file[40], test::PatternAt(0, 0).r);
  EXPECT_EQ(file[45], test::PatternAt(1, 0).b);
}

}  // namespace
}  // namespace morvane
