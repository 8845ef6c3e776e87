/*
 * Checks the JPEG writer from two sides. SegmentsOf and HuffmanTables take the stream apart by
 * hand to see which markers and Huffman tables it holds, while Decode runs it through libjpeg to
 * get the pixels, quantisation tables and header fields. The tests compare these with the
 * standard's example tables, with the colours drawn, and between baseline and progressive mode.
 * The last test limits the memory to make compression fail.
 */
#include "imaging/JpegWriter.h"

#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "TestImages.h"

namespace morvane {
namespace {

using Table = std::array<int, 64>;

// ITU-T T.81 Annex K.1 and K.2, in natural order.
constexpr Table kLuminanceK1 = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
constexpr Table kChrominanceK2 = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Code-length counts of the Annex K.3 Huffman tables, keyed by class (0 DC, 1 AC) and id.
using Counts = std::array<std::uint8_t, 16>;
// Entry i, counted from 0, is the number of codes that are i + 1 bits long. Each AC table adds up
// to 162 codes, which is why its last count is so large.
const std::map<std::pair<int, int>, Counts> kAnnexKCounts = {
    {{0, 0}, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 1}, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {{1, 0}, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d}},
    {{1, 1}, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}},
};

struct Segment {
  std::uint8_t marker;
  std::vector<std::uint8_t> data;
};

// The marker segments of a JPEG stream up to EOI; entropy-coded data is skipped.
std::vector<Segment> SegmentsOf(const std::vector<std::uint8_t>& file) {
  std::vector<Segment> segments;
  std::size_t at = 2;  // after SOI
  // A segment needs four bytes for its marker and length. An EOI that ends the file has only two,
  // so it stops the loop here; the break below serves when more bytes follow it.
  while (at + 4 <= file.size()) {
    EXPECT_EQ(file[at], 0xFF);
    const std::uint8_t marker = file[at + 1];
    if (marker == 0xD9) break;  // EOI
    // The big-endian length counts its own two bytes but not the marker. A length of 4 therefore
    // means two data bytes, and the next segment starts 6 bytes further on.
    const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
    segments.push_back({marker, {file.begin() + at + 4, file.begin() + at + 2 + length}});
    at += 2 + length;
    if (marker == 0xDA) {  // scan data runs to the next marker that is not a stuffed 0 or RST
      while (at + 1 < file.size() &&
             !(file[at] == 0xFF && file[at + 1] != 0 && (file[at + 1] & 0xF8) != 0xD0)) {
        ++at;
      }
    }
  }
  return segments;
}

// Every Huffman table of the stream as (class, id) and its code-length counts.
std::vector<std::pair<std::pair<int, int>, Counts>> HuffmanTables(
    const std::vector<Segment>& segments) {
  std::vector<std::pair<std::pair<int, int>, Counts>> tables;
  for (const Segment& s : segments) {
    if (s.marker != 0xC4) continue;
    // One segment may hold several tables. Each has a byte of class and id, 16 counts and then one
    // byte per code, so the DC table with id 0, which has 12 codes, takes 17 + 12 = 29 bytes.
    for (std::size_t at = 0; at < s.data.size();) {
      Counts counts;
      std::copy_n(s.data.begin() + at + 1, 16, counts.begin());
      tables.push_back({{s.data[at] >> 4, s.data[at] & 15}, counts});
      int values = 0;
      for (const auto c : counts) values += c;
      at += 17 + values;
    }
  }
  return tables;
}

int CountMarkers(const std::vector<Segment>& segments, std::uint8_t marker) {
  return int(std::count_if(segments.begin(), segments.end(),
                           [&](const Segment& s) { return s.marker == marker; }));
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::array<Table, 2> tables{};
  bool progressive = false;
  bool jfif = false;
  int jfifMajor = 0, jfifMinor = 0, densityUnit = -1, xDensity = 0, yDensity = 0;
  std::vector<std::array<int, 4>> components;  // id, h, v, table

  test::Rgb at(int x, int y) const {
    const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Decodes with libjpeg, whose errors end the test process with its own message.
Decoded Decode(const std::vector<std::uint8_t>& file) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  EXPECT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
  Decoded d;
  for (int t = 0; t < 2; ++t) {
    // Both tables are copied out because libjpeg frees its own when the decompressor is destroyed.
    // libjpeg keeps them in natural order, as the constants above are.
    for (int i = 0; i < 64; ++i) d.tables[t][i] = cinfo.quant_tbl_ptrs[t]->quantval[i];
  }
  d.progressive = cinfo.progressive_mode;
  d.jfif = cinfo.saw_JFIF_marker;
  d.jfifMajor = cinfo.JFIF_major_version;
  d.jfifMinor = cinfo.JFIF_minor_version;
  d.densityUnit = cinfo.density_unit;
  d.xDensity = cinfo.X_density;
  d.yDensity = cinfo.Y_density;
  for (int c = 0; c < cinfo.num_components; ++c) {
    const jpeg_component_info& info = cinfo.comp_info[c];
    d.components.push_back(
        {info.component_id, info.h_samp_factor, info.v_samp_factor, info.quant_tbl_no});
  }
  // Must come after the header is read, which sets the default colour space, and before
  // decompression starts. The output size is only known after that start.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  d.width = int(cinfo.output_width);
  d.height = int(cinfo.output_height);
  d.rgb.resize(std::size_t(d.width) * d.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &d.rgb[std::size_t(cinfo.output_scanline) * d.width * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return d;
}

// JPEG is lossy, so even a flat colour may come back slightly changed; each channel may differ by
// up to 12.
bool CloseTo(test::Rgb a, test::Rgb b) {
  const auto near = [](int x, int y) { return std::abs(x - y) <= 12; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

class JpegWriter : public testing::Test {
 protected:
  std::vector<std::uint8_t> write(const TBitmap& image, JpegOptions options) {
    const std::string name = folder.file("capture" + std::to_string(++count) + ".jpg");
    WriteJpeg(image, name, options);
    return test::ReadFileBytes(name);
  }
  test::TempFolder folder;
  int count = 0;
};

// Quality 50 leaves the tables as they are. With libjpeg's scaling, quality 100 brings every entry
// down to the minimum of 1, and quality 1 multiplies by 50, so that even the smallest entry, 10,
// becomes 500 and is capped at 255, the most a baseline table can hold.
TEST_F(JpegWriter, QualityScalesTheAnnexKTables) {
  Table ones, capped;
  ones.fill(1);
  capped.fill(255);
  struct Case {
    int quality;
    Table luminance, chrominance;
  };
  for (const Case& c :
       {Case{100, ones, ones}, Case{50, kLuminanceK1, kChrominanceK2}, Case{1, capped, capped}}) {
    const Decoded d = Decode(write(test::PatternImage(8, 8), {c.quality, false}));
    EXPECT_EQ(d.tables[0], c.luminance) << "quality " << c.quality;
    EXPECT_EQ(d.tables[1], c.chrominance) << "quality " << c.quality;
  }
}

// Four tables are one DC and one AC table for each of the ids 0 and 1. The component rows say that
// brightness is sampled 2 x 2 and uses quantisation table 0, while both colour components are
// sampled 1 x 1 and share table 1. The JFIF header must say version 1.1 with a 1:1 density and no
// unit.
TEST_F(JpegWriter, BaselineHasOneScanWithTheAnnexKHuffmanTables) {
  const auto file = write(test::PatternImage(40, 24), {85, false});
  const auto segments = SegmentsOf(file);
  EXPECT_EQ(CountMarkers(segments, 0xC0), 1);
  EXPECT_EQ(CountMarkers(segments, 0xDA), 1);
  const auto tables = HuffmanTables(segments);
  ASSERT_EQ(tables.size(), 4u);
  for (const auto& [key, counts] : tables) EXPECT_EQ(counts, kAnnexKCounts.at(key));

  const Decoded d = Decode(file);
  EXPECT_FALSE(d.progressive);
  EXPECT_TRUE(d.jfif);
  EXPECT_EQ(std::vector({d.jfifMajor, d.jfifMinor, d.densityUnit, d.xDensity, d.yDensity}),
            std::vector({1, 1, 0, 1, 1}));
  EXPECT_EQ(d.components,
            (std::vector<std::array<int, 4>>{{1, 2, 2, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}}));
  EXPECT_EQ(CountMarkers(segments, 0xEE), 0) << "no Adobe marker";
  EXPECT_EQ(CountMarkers(segments, 0xFE), 0) << "no comment";
}

TEST_F(JpegWriter, ProgressiveHasTenScansWithOptimisedTables) {
  const auto file = write(test::PatternImage(40, 24), {85, true});
  const auto segments = SegmentsOf(file);
  EXPECT_EQ(CountMarkers(segments, 0xC2), 1);
  EXPECT_EQ(CountMarkers(segments, 0xDA), 10);
  const auto tables = HuffmanTables(segments);
  ASSERT_FALSE(tables.empty());
  // Optimised tables are built from the picture's own symbols, so their counts should differ from
  // the fixed ones. The lookup throws for an id other than 0 or 1, which would fail the test.
  for (const auto& [key, counts] : tables) EXPECT_NE(counts, kAnnexKCounts.at(key));
  EXPECT_TRUE(Decode(file).progressive);
}

TEST_F(JpegWriter, ColoursKeepTheirPlaceAndOrder) {
  // Left half red, right half blue, bottom rows green: a swapped byte order or a flipped
  // picture shows at once.
  for (const bool progressive : {false, true}) {
    TBitmap image(32, 32);
    const Bgr24View view = image.pixels();
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        test::SetPixel(view, x, y,
                       y >= 16  ? test::Rgb{0, 255, 0}
                       : x < 16 ? test::Rgb{255, 0, 0}
                                : test::Rgb{0, 0, 255});
      }
    }
    const Decoded d = Decode(write(image, {85, progressive}));
    // The sampled points lie well inside their areas, because colour is stored at half resolution
    // and bleeds across the borders at x = 16 and y = 16.
    EXPECT_TRUE(CloseTo(d.at(4, 4), {255, 0, 0}));
    EXPECT_TRUE(CloseTo(d.at(28, 4), {0, 0, 255}));
    EXPECT_TRUE(CloseTo(d.at(4, 28), {0, 255, 0}));
  }
}

// With 2 x 2 sampling the encoder works in blocks of 16 x 16, and none of these sizes fills whole
// blocks. A width of 17 needs two blocks, and the header must still give 17 so that the decoder
// drops the filling.
TEST_F(JpegWriter, SmallShapesGiveValidFiles) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1, 1}, Case{37, 1}, Case{1, 9}, Case{17, 3}}) {
    TBitmap image(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) test::SetPixel(image.pixels(), x, y, {255, 0, 0});
    }
    const Decoded d = Decode(write(image, {85, false}));
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_TRUE(CloseTo(d.at(0, 0), {255, 0, 0})) << c.width << "x" << c.height;
  }
}

// libjpeg refuses a picture without pixels, so an empty capture needs its own path.
TEST_F(JpegWriter, EmptyCaptureGivesAnEmptyFile) {
  EXPECT_TRUE(write(TBitmap(), {85, true}).empty());
}

// The clipboard image has to keep its device depth, so a conversion made for the encoder must not
// reach the caller's bitmap.
TEST_F(JpegWriter, CaptureItselfIsNotChanged) {
  TBitmap image = test::PatternClipboardImage(4, 4);
  write(image, {85, false});
  EXPECT_EQ(image.bitDepth(), bdDevice);
}

TEST_F(JpegWriter, RunningOutOfMemoryMidStreamIsAJpegError) {
  // Noise compresses badly, so the stream outgrows its first buffers before the limit stops it.
  TBitmap noise(256, 256);
  // The fixed seed makes the noise the same on each run. The top byte is used because the low bits
  // of such a generator repeat after short cycles.
  std::uint32_t state = 1;
  const Bgr24View view = noise.pixels();
  for (int y = 0; y < noise.height(); ++y) {
    for (int i = 0; i < 3 * noise.width(); ++i) {
      state = state * 1664525 + 1013904223;
      view.row(y)[i] = std::uint8_t(state >> 24);
    }
  }
  // The number is taken from libjpeg's header, so the expected text follows the library the test
  // is built with.
  const std::string expected = "JPEG エラー #" + std::to_string(JERR_OUT_OF_MEMORY);
  for (const bool progressive : {false, true}) {
    // A limit of 0 means no memory at all, not no limit. With 20000 the failure comes later, once
    // part of the stream has been produced.
    for (const std::size_t limit : {std::size_t(0), std::size_t(20000)}) {
      try {
        CompressJpeg(noise, {100, progressive}, limit);
        ADD_FAILURE() << "no error with a limit of " << limit;
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), expected) << "progressive " << progressive << ", limit " << limit;
      }
    }
  }
  // Without a limit the same picture compresses, even after the failures above, and the file holds
  // just the bytes that CompressJpeg returns.
  EXPECT_EQ(CompressJpeg(noise, {100, false}), write(noise, {100, false}));
}

}  // namespace
}  // namespace morvane
