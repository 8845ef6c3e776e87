/*
 * Pins down how a bitmap keeps its pixels: a bottom-up store of padded rows that row() addresses
 * from the top, shared between copies until one of them changes. A clipboard image starts instead
 * as a screen-format copy without a store. The last tests follow it through NormalizeBitDepth,
 * which moves it into a store but keeps bdDevice, and then ConvertToTrueColor, which sets bd24Bit
 * and drops the palette. Many tests fill images with a pattern that depends on the position, so a
 * swapped channel or a shifted row shows.
 */
#include "imaging/TBitmap.h"

#include <gtest/gtest.h>

#include "TestImages.h"
#include "fakes/FakeClipboard.h"
#include "imaging/ColourDepth.h"

namespace morvane {
namespace {

using test::PatternAt;
using test::PixelAt;
using test::Rgb;

// ASSERT_EQ leaves only this helper, so the check stops at the first wrong pixel while the calling
// test goes on.
void ExpectPattern(const TBitmap& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(PixelAt(image, x, y), PatternAt(x, y)) << "at " << x << "," << y;
    }
  }
}

TEST(TBitmap, StoreIsBottomUpWithRowsPaddedToFourBytes) {
  struct Case {
    int width;
    std::ptrdiff_t stride;
  };
  // The stride is 3 * width rounded up to a multiple of 4: width 101 needs 303 bytes and gets 304,
  // while width 4 needs exactly 12 and has no padding.
  for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{101, 304}}) {
    const TBitmap image(c.width, 3);
    EXPECT_EQ(image.bitDepth(), bd24Bit);
    ASSERT_EQ(image.stride(), c.stride) << c.width;
    ASSERT_EQ(image.pixelStore().size(), std::size_t(c.stride * 3));
    // The bottom row begins the store and the top row comes last.
    EXPECT_EQ(image.row(2), image.pixelStore().data());
    EXPECT_EQ(image.row(0), image.pixelStore().data() + 2 * c.stride);
    for (int y = 0; y < 3; ++y) {
      for (std::ptrdiff_t i = 0; i < c.stride; ++i) {
        // A new image is white, while its padding bytes are zero.
        EXPECT_EQ(image.row(y)[i], i < c.width * 3 ? 0xFF : 0) << c.width << " byte " << i;
      }
    }
  }
}

TEST(TBitmap, WritableViewAddressesRowsFromTheTop) {
  TBitmap image(3, 2);
  const Bgr24View view = image.pixels();
  EXPECT_EQ(view.width, 3);
  EXPECT_EQ(view.height, 2);
  EXPECT_EQ(view.row(0), image.row(0));
  EXPECT_EQ(view.row(1), image.row(1));
  test::SetPixel(view, 2, 0, {10, 20, 30});
  EXPECT_EQ(PixelAt(image, 2, 0), (Rgb{10, 20, 30}));
  // Pixel 2 starts at byte 3 * 2.
  EXPECT_EQ(image.row(0)[6], 30);  // blue first
}

TEST(TBitmap, CopiesShareThePictureUntilOneChanges) {
  TBitmap original = test::PatternImage(5, 4);
  TBitmap copy;
  copy = original;
  // Equal addresses show that assignment shares the store. Reading through row() keeps it shared;
  // asking for pixels() below is what separates the copy.
  EXPECT_EQ(copy.row(0), original.row(0));

  test::SetPixel(copy.pixels(), 0, 0, {1, 2, 3});
  EXPECT_EQ(PixelAt(copy, 0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(PixelAt(original, 0, 0), PatternAt(0, 0));

  TBitmap second = original;
  // A change of depth must separate copies just as writing a pixel does, so second keeps both its
  // depth and its picture.
  original.setBitDepth(bdDevice);
  EXPECT_EQ(second.bitDepth(), bd24Bit);
  ExpectPattern(second);
}

TEST(TBitmap, MovedFromBitmapIsEmpty) {
  TBitmap image = test::PatternImage(2, 2);
  TBitmap taken = std::move(image);
  EXPECT_TRUE(image.isEmpty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(taken.width(), 2);
}

TEST(TBitmap, DrawCopiesPixelsClippedToTheTarget) {
  struct Case {
    int x, y;
  };
  // On the 5 x 4 target these place the 3 x 3 picture in the top left corner, exactly in the
  // bottom right corner, cut at the left and top, with one pixel left inside, and wholly outside.
  for (const Case c : {Case{0, 0}, Case{2, 1}, Case{-1, -2}, Case{4, 3}, Case{6, 0}}) {
    TBitmap target(5, 4);
    target.draw(c.x, c.y, test::PatternImage(3, 3));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        const int sx = x - c.x;
        const int sy = y - c.y;
        const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
        ASSERT_EQ(PixelAt(target, x, y), (inside ? PatternAt(sx, sy) : Rgb{255, 255, 255}))
            << "draw at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
    }
    // Five pixels fill bytes 0 to 14, so byte 15 is the row's only padding and would change if a
    // copy ran past the right edge.
    EXPECT_EQ(target.row(0)[15], 0) << "padding stays zero";
  }
}

TEST(TBitmap, DrawOntoItselfReadsThePictureAsItWas) {
  TBitmap image = test::PatternImage(4, 4);
  // Source and target overlap. A plain copy from the top would read pixels it had already
  // replaced, and 2,2 would receive the pattern of 0,0 instead of 1,1.
  image.draw(1, 1, image);
  EXPECT_EQ(PixelAt(image, 1, 1), PatternAt(0, 0));
  EXPECT_EQ(PixelAt(image, 3, 3), PatternAt(2, 2));
}

TEST(TBitmap, SizeSettersOnAnEmptyImageGiveAWhitePicture) {
  TBitmap image;
  EXPECT_TRUE(image.isEmpty());
  image.setWidth(3);
  // With the height still zero there are no pixels yet; the second setter creates the picture.
  EXPECT_TRUE(image.isEmpty());
  image.setHeight(2);
  EXPECT_EQ(image.bitDepth(), bd24Bit);
  EXPECT_EQ(PixelAt(image, 2, 1), (Rgb{255, 255, 255}));
}

TEST(TBitmap, ScreenFormatCopyBecomesAStoreAtTwentyFourBits) {
  TBitmap image = test::PatternClipboardImage(5, 3);
  EXPECT_EQ(image.bitDepth(), bdDevice);
  EXPECT_FALSE(image.hasPixelStore());
  image.setBitDepth(bd24Bit);
  ASSERT_TRUE(image.hasPixelStore());
  ExpectPattern(image);
}

TEST(TBitmap, ClipboardImageNeedsAPictureOfTheStatedSize) {
  FakeClipboard clipboard;
  try {
    TBitmap::FromClipboard(clipboard);
    FAIL() << "no picture on the clipboard";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "未対応のクリップボード データです");
  }
  // A 2 x 2 picture needs 12 bytes at 3 per pixel, so 11 must be refused.
  clipboard.content = ClipboardImage{2, 2, std::vector<std::uint8_t>(11)};
  EXPECT_THROW(TBitmap::FromClipboard(clipboard), std::runtime_error);

  // The clipboard bytes are in blue, green, red order, so the last one, 10, is the red.
  clipboard.content = ClipboardImage{1, 1, {30, 20, 10}};
  const TBitmap image = TBitmap::FromClipboard(clipboard);
  EXPECT_EQ(image.bitDepth(), bdDevice);
  TBitmap converted = image;
  converted.setBitDepth(bd24Bit);
  EXPECT_EQ(PixelAt(converted, 0, 0), (Rgb{10, 20, 30}));
}

TEST(NormalizeBitDepth, ClipboardImageMovesIntoAStoreAndStillReadsDevice) {
  TBitmap image = test::PatternClipboardImage(3, 2);
  image.setPalette(Palette{{{1, 2, 3}}, false});
  NormalizeBitDepth(image);
  EXPECT_EQ(image.bitDepth(), bdDevice);
  ASSERT_TRUE(image.hasPixelStore());
  // A row of 3 pixels takes 9 bytes, padded to 12, and there are 2 rows.
  EXPECT_EQ(image.pixelBytes(), 12u * 2);  // the store alone: one copy of the picture
  ExpectPattern(image);
  ASSERT_TRUE(image.palette());
  EXPECT_EQ(image.palette()->entries.size(), 1u);
}

TEST(NormalizeBitDepth, ScreenCaptureIsUnchanged) {
  TBitmap image = test::PatternImage(3, 2);
  // The address is compared afterwards to show that an image already at bd24Bit is neither copied
  // nor rebuilt.
  const std::uint8_t* store = image.pixelStore().data();
  NormalizeBitDepth(image);
  EXPECT_EQ(image.bitDepth(), bd24Bit);
  EXPECT_EQ(image.pixelStore().data(), store);
}

TEST(ConvertToTrueColor, ClipboardImageBecomesTwentyFourBitWithoutPalette) {
  TBitmap image = test::PatternClipboardImage(7, 3);
  image.setPalette(Palette{{{1, 2, 3}}, false});
  NormalizeBitDepth(image);
  ConvertToTrueColor(image);
  EXPECT_EQ(image.bitDepth(), bd24Bit);
  EXPECT_FALSE(image.palette());
  EXPECT_EQ(image.width(), 7);
  ExpectPattern(image);
}

TEST(ColourDepthSteps, EmptyCaptureStaysEmpty) {
  TBitmap image;
  NormalizeBitDepth(image);
  ConvertToTrueColor(image);
  EXPECT_TRUE(image.isEmpty());
  EXPECT_EQ(image.width(), 0);
  EXPECT_EQ(image.height(), 0);
  // Neither step may create a store for a picture without pixels.
  EXPECT_FALSE(image.hasPixelStore());
}

}  // namespace
}  // namespace morvane
