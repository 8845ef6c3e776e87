/*
 * Writes bitmaps to a temporary folder with WriteBmp and checks the resulting bytes by offset. The
 * plain cases cover the headers, row order and padding; the others cover an empty image, a
 * clipboard image and palettes, which move the start of the pixels.
 */
#include "imaging/BmpWriter.h"

#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/ColourDepth.h"

namespace morvane {
namespace {

// The top byte is widened before the shift, because a byte of 0x80 or more shifted by 24 does not
// fit a signed int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}

class BmpWriter : public testing::Test {
 protected:
  std::vector<std::uint8_t> write(const TBitmap& image) {
    // The counter gives each write in a test its own file, starting with capture1.bmp.
    const std::string name = folder.file("capture" + std::to_string(++count) + ".bmp");
    WriteBmp(image, name);
    return test::ReadFileBytes(name);
  }
  test::TempFolder folder;
  int count = 0;
};

// Rows are padded to a multiple of four bytes: width 101 needs 303, so the stride is 304 and the
// file has 54 + 304 * 50 = 15254 bytes.
TEST_F(BmpWriter, HeadersDescribeTheStoreAndPixelsFollowAsTheyLie) {
  struct Case {
    int width, height;
    std::uint32_t stride, fileSize;
  };
  for (const Case c : {Case{100, 50, 300, 15054}, Case{101, 50, 304, 15254}, Case{1, 2, 4, 62},
                       Case{2, 2, 8, 70}, Case{3, 2, 12, 78}}) {
    const TBitmap image = test::PatternImage(c.width, c.height);
    const auto file = write(image);
    ASSERT_EQ(file.size(), c.fileSize) << c.width << "x" << c.height;
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), c.fileSize);
    EXPECT_EQ(Le32(file, 6), 0u);
    EXPECT_EQ(Le32(file, 10), 54u);
    EXPECT_EQ(Le32(file, 14), 40u);
    EXPECT_EQ(Le32(file, 18), std::uint32_t(c.width));
    EXPECT_EQ(Le32(file, 22), std::uint32_t(c.height));
    EXPECT_EQ(Le16(file, 26), 1);
    EXPECT_EQ(Le16(file, 28), 24);
    EXPECT_EQ(Le32(file, 30), 0u);
    EXPECT_EQ(Le32(file, 34), c.stride * std::uint32_t(c.height));
    for (std::size_t at : {38u, 42u, 46u, 50u}) EXPECT_EQ(Le32(file, at), 0u) << at;
    // Bottom row first, blue-green-red, zero padding.
    for (int y = 0; y < c.height; ++y) {
      const std::size_t rowStart = 54 + std::size_t(c.height - 1 - y) * c.stride;
      for (int x = 0; x < c.width; ++x) {
        const test::Rgb p = test::PatternAt(x, y);
        const std::size_t at = rowStart + 3 * std::size_t(x);
        ASSERT_EQ(file[at], p.b);
        ASSERT_EQ(file[at + 1], p.g);
        ASSERT_EQ(file[at + 2], p.r);
      }
      for (std::size_t i = 3 * std::size_t(c.width); i < c.stride; ++i) {
        ASSERT_EQ(file[rowStart + i], 0) << c.width << " padding of row " << y;
      }
    }
  }
}

// The file is still created, with no bytes and not even a header.
TEST_F(BmpWriter, EmptyCaptureGivesAnEmptyFile) {
  EXPECT_TRUE(write(TBitmap()).empty());
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"capture1.bmp"});
}

// Two palette entries of four bytes, stored blue, green, red, zero, move the pixels from 54 to 62.
// The 3 x 2 image adds two rows of 12 bytes, so its top row starts at 62 + 12.
TEST_F(BmpWriter, ClipboardImageIsWrittenWithTwentyFourBitsAndItsPalette) {
  TBitmap image = test::PatternClipboardImage(3, 2);
  image.setPalette(Palette{{{10, 20, 30}, {40, 50, 60}}, false});
  NormalizeBitDepth(image);
  ASSERT_EQ(image.bitDepth(), bdDevice);
  const auto file = write(image);
  EXPECT_EQ(Le16(file, 28), 24);
  EXPECT_EQ(Le32(file, 46), 2u);
  EXPECT_EQ(Le32(file, 10), 62u);
  EXPECT_EQ(Le32(file, 2), 62u + 24);
  EXPECT_EQ(std::vector(file.begin() + 54, file.begin() + 62),
            (std::vector<std::uint8_t>{30, 20, 10, 0, 60, 50, 40, 0}));
  EXPECT_EQ(file[62 + 12], test::PatternAt(0, 0).b) << "top row last";
}

// The 300 entries are cut to 256, the most an 8-bit index can address, which take 256 * 4 = 1024
// bytes.
TEST_F(BmpWriter, HalftonePaletteIsLeftOutAndLongPalettesAreCut) {
  TBitmap image = test::PatternImage(2, 2);
  image.setPalette(Palette{{{1, 2, 3}}, true});
  EXPECT_EQ(Le32(write(image), 46), 0u);
  image.setPalette(Palette{std::vector<PaletteEntry>(300), false});
  const auto file = write(image);
  EXPECT_EQ(Le32(file, 46), 256u);
  EXPECT_EQ(Le32(file, 10), 54u + 1024);
}

}  // namespace
}  // namespace morvane
