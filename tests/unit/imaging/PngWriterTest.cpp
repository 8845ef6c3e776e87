/*
 * Checks the PNG writer from two sides: libpng decodes the files back to pixels, while a small
 * chunk reader and zlib show the bytes a decoder hides, such as filter types and IDAT sizes.
 * Pictures are saved through the fixture's write(), which returns the file name; DecodeRgb takes
 * that name, and ChunksOf followed by Inflate takes the file's bytes. These helpers report with
 * EXPECT, so a mismatch marks the test as failed while the helper carries on.
 */
#include "imaging/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <random>

#include "TestImages.h"

namespace morvane {
namespace {

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// PNG numbers have the most significant byte first, so 0, 0, 1, 2 gives 258. The first byte is
// widened before its shift because 128 or more shifted by 24 does not fit a signed int.
std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Splits a PNG file into its chunks, checking the signature and every CRC on the way.
std::vector<Chunk> ChunksOf(const std::vector<std::uint8_t>& file) {
  const std::uint8_t signature[] = {137, 80, 78, 71, 13, 10, 26, 10};
  EXPECT_TRUE(file.size() >= 8 && std::equal(signature, signature + 8, file.begin()));
  std::vector<Chunk> chunks;
  // Besides its data a chunk takes 12 bytes: length, type and CRC, 4 bytes each. The walk ends
  // once fewer than that remain.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = Be32(&file[at]);
    Chunk chunk{std::string(file.begin() + at + 4, file.begin() + at + 8),
                {file.begin() + at + 8, file.begin() + at + 8 + length}};
    // The CRC covers the type and the data but not the length field, hence the start at offset 4
    // and the size length + 4.
    EXPECT_EQ(Be32(&file[at + 8 + length]), crc32(0, &file[at + 4], length + 4)) << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  return chunks;
}

// A PNG holds one zlib stream cut across its IDAT chunks, so the parts are joined in file order
// before decoding. The result is the filtered rows, each led by its filter byte.
std::vector<std::uint8_t> Inflate(const std::vector<Chunk>& chunks) {
  std::vector<std::uint8_t> stream;
  for (const Chunk& c : chunks) {
    if (c.type == "IDAT") stream.insert(stream.end(), c.data.begin(), c.data.end());
  }
  // The output may take up to 1 MiB; uncompress fails rather than grow the buffer, so larger
  // pictures need more room here. It reads the capacity from size and puts the decoded length
  // there.
  std::vector<std::uint8_t> out(1 << 20);
  uLongf size = uLongf(out.size());
  EXPECT_EQ(uncompress(out.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
  out.resize(size);
  return out;
}

// Decodes with libpng into red-green-blue rows, top row first.
std::vector<std::uint8_t> DecodeRgb(const std::string& fileName, int width, int height) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&png, fileName.c_str())) << png.message;
  EXPECT_EQ(int(png.width), width);
  EXPECT_EQ(int(png.height), height);
  // Set after the header is read and before the buffer is sized, since PNG_IMAGE_SIZE depends on
  // the format. With 3 bytes per pixel and no row padding, a 5 x 3 picture gives 45 bytes.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  EXPECT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) << png.message;
  return rgb;
}

class PngWriter : public testing::Test {
 protected:
  // A new name for each call lets one test save many pictures without one write meeting the file
  // of another.
  std::string write(const TBitmap& image, int level) {
    const std::string name = folder.file("capture" + std::to_string(++count) + ".png");
    WritePng(image, name, level);
    return name;
  }
  test::TempFolder folder;
  int count = 0;
};

TEST_F(PngWriter, DecodesToThePictureAtEveryLevelAndOddWidth) {
  // Levels 12 and -3 lie outside the range zlib accepts, and the file must decode all the same.
  for (const int level : {0, 1, 6, 9, 12, -3}) {
    // These widths need 3, 6, 15 and 21 bytes per row, none a multiple of 4, so the bitmap rows
    // carry padding that must not reach the file.
    for (const int width : {1, 2, 5, 7}) {
      const std::string name = write(test::PatternImage(width, 3), level);
      const auto rgb = DecodeRgb(name, width, 3);
      ASSERT_EQ(rgb.size(), std::size_t(width) * 9);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
          ASSERT_EQ(test::Rgb({p[0], p[1], p[2]}), test::PatternAt(x, y))
              << "level " << level << " width " << width << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(PngWriter, OnePixelGivesHeaderOneIdatAndEnd) {
  TBitmap image(1, 1);
  test::SetPixel(image.pixels(), 0, 0, {200, 100, 50});
  const auto chunks = ChunksOf(test::ReadFileBytes(write(image, 9)));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[0].data, (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0}));
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_TRUE(chunks[2].data.empty());
  // The leading 1 is the Sub filter. The first pixel has no left neighbour, which counts as zero,
  // so its bytes appear unchanged, in red, green, blue order although the bitmap stores blue
  // first.
  EXPECT_EQ(Inflate(chunks), (std::vector<std::uint8_t>{1, 200, 100, 50}));
}

TEST_F(PngWriter, EveryRowIsSubFilteredRedGreenBlue) {
  const int width = 3;
  const auto data = Inflate(ChunksOf(test::ReadFileBytes(write(test::PatternImage(width, 4), 6))));
  // One filter byte and 3 bytes per pixel make 10 bytes for a width of 3, so the four rows give
  // 40.
  const std::size_t rowSize = 1 + 3 * width;
  ASSERT_EQ(data.size(), rowSize * 4);
  for (int y = 0; y < 4; ++y) {
    const std::uint8_t* row = &data[y * rowSize];
    ASSERT_EQ(row[0], 1) << "row " << y;
    for (int x = 0; x < width; ++x) {
      const test::Rgb p = test::PatternAt(x, y);
      // Sub stores each byte minus the same channel one pixel to the left, modulo 256. Red rises
      // by 7 per pixel in the pattern, so the second pixel of row 0 stores 7; the casts below wrap
      // differences that are negative.
      const test::Rgb left = x > 0 ? test::PatternAt(x - 1, y) : test::Rgb{};
      EXPECT_EQ(row[1 + 3 * x], std::uint8_t(p.r - left.r));
      EXPECT_EQ(row[2 + 3 * x], std::uint8_t(p.g - left.g));
      EXPECT_EQ(row[3 + 3 * x], std::uint8_t(p.b - left.b));
    }
  }
}

TEST_F(PngWriter, LongStreamFillsWholeIdatChunksBeforeTheRest) {
  // At level 0 the stream is a little over the 220 x 661 filtered bytes: three chunks.
  TBitmap image(220, 220);
  std::mt19937 random(7);
  const Bgr24View view = image.pixels();
  for (int y = 0; y < 220; ++y) {
    for (int i = 0; i < 3 * 220; ++i) view.row(y)[i] = std::uint8_t(random());
  }
  const auto chunks = ChunksOf(test::ReadFileBytes(write(image, 0)));
  std::vector<std::size_t> idatSizes;
  for (const Chunk& c : chunks) {
    if (c.type == "IDAT") idatSizes.push_back(c.data.size());
  }
  ASSERT_EQ(idatSizes.size(), 3u);
  // The filtered rows are 145420 bytes. Two full chunks take 131070 of them, which leaves 14350
  // and the stream's own overhead for the third.
  EXPECT_EQ(idatSizes[0], 65535u);
  EXPECT_EQ(idatSizes[1], 65535u);
  EXPECT_GT(idatSizes[2], 0u);
  EXPECT_LT(idatSizes[2], 65535u);
  EXPECT_EQ(chunks[1].type, "IDAT") << "IHDR is followed directly by image data";
}

// The same seed gives the same picture on each run, so a failure can be repeated. Only the 3 *
// width pixel bytes of a row are filled, not its padding.
TBitmap NoiseImage(int width, int height, unsigned seed) {
  TBitmap image(width, height);
  std::mt19937 random(seed);
  const Bgr24View view = image.pixels();
  for (int y = 0; y < height; ++y) {
    std::generate_n(view.row(y), 3 * width, [&] { return std::uint8_t(random()); });
  }
  return image;
}

// Red-green-blue rows, top row first, as the decoder gives them.
std::vector<std::uint8_t> RgbOf(const TBitmap& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(image.width()) * std::size_t(image.height()) * 3);
  for (int y = 0; y < image.height(); ++y) {
    // The pointer starts afresh for each row, which skips the padding at the end of the row
    // before.
    const std::uint8_t* bgr = image.row(y);
    for (int x = 0; x < image.width(); ++x, bgr += 3)
      rgb.insert(rgb.end(), {bgr[2], bgr[1], bgr[0]});
  }
  return rgb;
}

// Noise keeps the stream long at every level, so its data spans many IDAT chunks and, on a
// machine with more than one processor, is compressed in several pieces.
TEST_F(PngWriter, PictureSpanningManyIdatChunksDecodesToEveryPixel) {
  struct Case {
    int width, height;
  };
  // The filtered rows are 1804 bytes each in the first case, one row of 90004 bytes in the second
  // and 100001 rows of 4 bytes in the third. All exceed 65535 bytes in total, so even the single
  // row is cut by a chunk boundary.
  const Case cases[] = {{601, 500}, {30001, 1}, {1, 100001}};
  for (const Case& c : cases) {
    const TBitmap image = NoiseImage(c.width, c.height, unsigned(c.width));
    for (const int level : {0, 1, 6, 9}) {
      const std::string name = write(image, level);
      const std::string what = "level " + std::to_string(level) + ", " + std::to_string(c.width) +
                               "x" + std::to_string(c.height);

      std::vector<std::size_t> idatSizes;
      for (const Chunk& chunk : ChunksOf(test::ReadFileBytes(name))) {
        if (chunk.type == "IDAT") idatSizes.push_back(chunk.data.size());
      }
      ASSERT_GE(idatSizes.size(), 2u) << what;
      // The last chunk is left out because it takes the remainder and may be shorter.
      for (std::size_t i = 0; i + 1 < idatSizes.size(); ++i) {
        ASSERT_EQ(idatSizes[i], 65535u) << what << ", chunk " << i;
      }
      EXPECT_GT(idatSizes.back(), 0u) << what;

      const auto rgb = DecodeRgb(name, c.width, c.height);
      const auto expected = RgbOf(image);
      // Both iterators must reach their ends, so a difference in length fails as well as one in
      // content. A failure then prints one pixel number, the byte offset divided by 3, instead of
      // hundreds of thousands of bytes.
      const auto differ = std::mismatch(rgb.begin(), rgb.end(), expected.begin(), expected.end());
      EXPECT_TRUE(differ.first == rgb.end() && differ.second == expected.end())
          << what << ": first difference at pixel " << (differ.first - rgb.begin()) / 3;
    }
  }
}

TEST_F(PngWriter, EmptyCaptureGivesAnEmptyFile) {
  // The file must exist with no bytes in it, because ReadFileBytes throws if it cannot be opened.
  EXPECT_TRUE(test::ReadFileBytes(write(TBitmap(), 9)).empty());
}

}  // namespace
}  // namespace morvane
