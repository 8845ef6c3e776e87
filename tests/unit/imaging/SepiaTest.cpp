/*
 * Checks sepia toning against fixed samples and against the luma formula. A pixel's result depends
 * on its luma alone: green is the luma itself, while red and blue each follow a curve. The sample
 * tests lay their colours out as a one-row bitmap, tone it once and read the pixels back by index.
 */
#include "imaging/Sepia.h"

#include <gtest/gtest.h>

#include "TestImages.h"

namespace morvane {
namespace {

using test::PixelAt;
using test::Rgb;

TBitmap OneRowOf(const std::vector<Rgb>& pixels) {
  TBitmap image(int(pixels.size()), 1);
  for (std::size_t x = 0; x < pixels.size(); ++x)
    test::SetPixel(image.pixels(), int(x), 0, pixels[x]);
  return image;
}

TEST(ApplySepia, GreyLumaGivesTheSampleCurveValues) {
  // A grey pixel (v, v, v) has luma v, so its blue and red show the two curves directly.
  struct Sample {
    int luma, blue, red;
  };
  // Both curves keep black and white in place. In the middle tones red lies above the luma and
  // blue below it, as 128 with red 152 and blue 102 shows.
  const Sample samples[] = {{0, 0, 0},       {1, 0, 4},       {2, 0, 7},       {3, 1, 9},
                            {16, 6, 32},     {32, 16, 54},    {64, 40, 90},    {96, 69, 123},
                            {128, 102, 152}, {160, 137, 180}, {192, 175, 206}, {224, 215, 231},
                            {254, 254, 254}, {255, 255, 255}};
  std::vector<Rgb> greys;
  for (const Sample& s : samples)
    greys.push_back({std::uint8_t(s.luma), std::uint8_t(s.luma), std::uint8_t(s.luma)});
  TBitmap image = OneRowOf(greys);
  ApplySepia(image);
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    const Sample& s = samples[i];
    EXPECT_EQ(PixelAt(image, int(i), 0),
              (Rgb{std::uint8_t(s.red), std::uint8_t(s.luma), std::uint8_t(s.blue)}))
        << "luma " << s.luma;
  }
}

TEST(ApplySepia, SamplePixels) {
  struct Sample {
    Rgb before, after;
  };
  // For 200, 100, 50 the luma is (15400 + 15000 + 1450 + 128) >> 8 = 124, which is the green of
  // the result.
  const Sample samples[] = {
      {{200, 100, 50}, {148, 124, 98}},
      {{255, 0, 0}, {104, 77, 52}},
      {{0, 255, 0}, {170, 149, 125}},
      {{0, 0, 255}, {50, 29, 14}},
      {{128, 128, 128}, {152, 128, 102}},
      {{255, 255, 255}, {255, 255, 255}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  std::vector<Rgb> before;
  for (const Sample& s : samples) before.push_back(s.before);
  TBitmap image = OneRowOf(before);
  ApplySepia(image);
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    EXPECT_EQ(PixelAt(image, int(i), 0), samples[i].after) << "pixel " << i;
  }
}

TEST(ApplySepia, EveryRowIsTonedAndPaddingIsUntouched) {
  // These widths leave 1, 2, 3 and 1 bytes of padding per row.
  for (const int width : {1, 2, 3, 5}) {
    TBitmap image = test::PatternImage(width, 3);
    // Mark the padding so a write beyond the last pixel shows.
    for (int y = 0; y < 3; ++y) {
      for (std::ptrdiff_t i = 3 * width; i < image.stride(); ++i) image.pixels().row(y)[i] = 0xAB;
    }
    // Keeps the colours from before toning for the luma below. The copy shares its pixels with
    // image at first, so ApplySepia must separate the two before it writes.
    const TBitmap original = image;
    ApplySepia(image);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgb c = PixelAt(original, x, y);
        // The weights add up to 256, so the shift divides by their sum and white stays 255; the
        // 128 rounds to the nearest value.
        const int luma = (77 * c.r + 150 * c.g + 29 * c.b + 128) >> 8;
        ASSERT_EQ(PixelAt(image, x, y).g, luma) << width << ": " << x << "," << y;
      }
      for (std::ptrdiff_t i = 3 * width; i < image.stride(); ++i) {
        ASSERT_EQ(image.row(y)[i], 0xAB) << "width " << width << " row " << y;
      }
    }
    EXPECT_EQ(PixelAt(original, 0, 0), test::PatternAt(0, 0)) << "the shared copy is untouched";
  }
}

TEST(ApplySepia, EmptyImageStaysEmpty) {
  TBitmap image;
  ApplySepia(image);
  EXPECT_TRUE(image.isEmpty());
}

}  // namespace
}  // namespace morvane
