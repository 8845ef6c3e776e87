/*
 * Checks a decoder that receives a PNG file piece by piece and writes one area of it as
 * blue-green-red pixels over black. Arrive plays the pipe: it asks for space, fills part of it,
 * reports the count and calls finish() once the file is used up. The files come from libpng's
 * writer, and ShownOverBlack works out the expected pixels from the same rows without going
 * through the decoder.
 */
#include "platform/png/ArrivingPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "unit/platform/PngFiles.h"

namespace morvane {
namespace {

// Hands `file` to the decoder in pieces of `piece` bytes, as a pipe would; the area's pixels,
// or nothing when the decoder did not write them all.
std::optional<Bytes> Arrive(const Bytes& file, const Rect& area, std::size_t piece) {
  // The filler value makes pixels that were never written stand out in the comparison.
  Bytes pixels(std::size_t(area.width()) * area.height() * 3, 0xEE);
  const Bgr24View target{pixels.data(), area.width() * 3, area.width(), area.height()};
  ArrivingPng png(area, target);
  // The loop moves on only by what fits into the space, so space() has to keep offering room until
  // the file is used up, even once the area is complete or the file has been refused.
  for (std::size_t at = 0; at < file.size();) {
    const std::span<char> space = png.space();
    const std::size_t count = std::min({piece, file.size() - at, space.size()});
    std::memcpy(space.data(), file.data() + at, count);
    png.received(count);
    at += count;
  }
  if (!png.finish()) return std::nullopt;
  return pixels;
}

// The blue-green-red pixels of `area` in a truecolour picture, shown over black.
Bytes ShownOverBlack(const PngFile& file, const Rect& area) {
  const bool alpha = file.colourType == PNG_COLOR_TYPE_RGBA;
  const int channels = alpha ? 4 : 3;
  Bytes bgr;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::uint8_t* pixel = file.rows[y].data() + x * channels;
      const int a = alpha ? pixel[3] : 255;
      for (const int channel : {2, 1, 0}) {
        // Adding 127 before dividing rounds to the nearest value, and an alpha of 255 leaves the
        // channel unchanged.
        bgr.push_back(std::uint8_t((pixel[channel] * a + 127) / 255));
      }
    }
  }
  return bgr;
}

TEST(ArrivingPngTest, TheAreaIsWrittenWhateverPiecesTheBytesComeIn) {
  for (const int colourType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA}) {
    const PngFile file = Noise(37, 29, colourType);
    const Bytes bytes = file.Encode();
    // The whole picture, a part touching none of its edges, and the bottom right pixel alone;
    // right and bottom edges are exclusive.
    for (const Rect area : {Rect{0, 0, 37, 29}, Rect{5, 3, 20, 28}, Rect{36, 28, 37, 29}}) {
      for (const std::size_t piece :
           {std::size_t{1}, std::size_t{7}, std::size_t{4096}, bytes.size()}) {
        const std::string what = "colour type " + std::to_string(colourType) + ", area from " +
                                 std::to_string(area.left) + "," + std::to_string(area.top) +
                                 ", pieces of " + std::to_string(piece);
        const std::optional<Bytes> pixels = Arrive(bytes, area, piece);
        ASSERT_TRUE(pixels) << what;
        EXPECT_EQ(*pixels, ShownOverBlack(file, area)) << what;
      }
    }
  }
}

TEST(ArrivingPngTest, OtherKindsOfPixelsBecomeBlueGreenRed) {
  struct Case {
    const char* name;
    PngFile file;
    Bytes expectedBgr;
  };
  // For 16 bits, 0x0081 is 129, and 129 / 257 rounds to 1, where dropping the low byte would give
  // 0. Grey 200 at alpha 128 shows as 200 * 128 / 255, about 100. The palette byte 0x01 holds two
  // 4-bit indices, 0 and then 1; entry 0 is transparent and so turns black.
  const Case cases[] = {
      {"16-bit channels are rounded",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, {{0xFF, 0xFF, 0x7F, 0x80, 0x00, 0x81}}},
       {1, 127, 255}},
      {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {{7, 200}}}, {7, 7, 7, 200, 200, 200}},
      {"grey and alpha over black",
       {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, {{200, 128}}},
       {100, 100, 100}},
      {"palette with a transparent entry",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{1, 2, 3}, {200, 100, 50}}, {0}, {{0x01}}},
       {0, 0, 0, 50, 100, 200}},
  };
  for (const Case& c : cases) {
    const std::optional<Bytes> pixels =
        Arrive(c.file.Encode(), Rect{0, 0, c.file.width, c.file.height}, 3);
    ASSERT_TRUE(pixels) << c.name;
    EXPECT_EQ(*pixels, c.expectedBgr) << c.name;
  }
}

TEST(ArrivingPngTest, PicturesThatCannotGiveTheAreaAreRefused) {
  const PngFile file = Noise(16, 12);
  const Bytes bytes = file.Encode();
  PngFile interlaced = file;
  interlaced.interlaced = true;
  Bytes damaged = bytes;
  // Noise hardly compresses, so the middle of the file lies within the pixel data, and the changed
  // byte no longer agrees with the chunk's checksum.
  damaged[damaged.size() / 2] ^= 0x55;
  const Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
  struct Case {
    const char* name;
    Bytes file;
    Rect area;
  };
  // The first two areas go just one pixel too far, 17 on a width of 16 and 13 on a height of 12.
  const Case cases[] = {
      {"the area reaches past the right edge", bytes, {10, 0, 17, 12}},
      {"the area reaches past the bottom", bytes, {0, 4, 16, 13}},
      {"interlaced", interlaced.Encode(), {0, 0, 16, 12}},
      {"damaged pixel data", damaged, {0, 0, 16, 12}},
      {"the data ends early", cut, {0, 0, 16, 12}},
      {"no PNG", Bytes(200, 'x'), {0, 0, 16, 12}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Arrive(c.file, c.area, 100)) << c.name;
  }
}

TEST(ArrivingPngTest, BytesAfterTheAreaAreTakenWithoutHarm) {
  const PngFile file = Noise(8, 8);
  Bytes bytes = file.Encode();
  bytes.insert(bytes.end(), 1000, 'z');
  // The area ends after three of eight rows, so the decoder has to accept the remaining rows as
  // well as the thousand bytes that follow the end of the file.
  const Rect top{0, 0, 8, 3};
  const std::optional<Bytes> pixels = Arrive(bytes, top, 64);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(*pixels, ShownOverBlack(file, top));
}

}  // namespace
}  // namespace morvane
