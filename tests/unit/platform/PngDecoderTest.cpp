/*
 * Checks DecodePng, which takes a complete PNG file and gives its pixels as blue-green-red rows,
 * or nothing when the file is damaged or larger than allowed. Well-formed files come from libpng's
 * writer through PngFile. Where that writer would not produce the wanted file, the helpers here
 * put chunks together by hand with zlib, including lengths and checksums. The last test also
 * watches the memory peak of the process while a header promises far more than the data delivers.
 */
#include "platform/png/PngDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "unit/platform/PngFiles.h"

namespace morvane {
namespace {

std::optional<ClipboardImage> Decode(const Bytes& file, int maxSide = 16384) {
  return DecodePng(file, maxSide);
}

struct Case {
  const char* name;
  PngFile file;
  Bytes expectedBgr;
};

TEST(PngDecoderTest, EveryColourTypeBecomesBlueGreenRedWithTheColoursAsStored) {
  // Alpha and transparency are left out of account here, so a fully transparent pixel keeps its
  // stored colour. In the 2-bit grey case the byte 0b01100000 starts with shades 1 and 2, which
  // widen to 85 and 170 because 3 has to become 255; shade 1 is marked transparent and still gives
  // 85.
  const Case cases[] = {
      {"truecolour",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {{10, 20, 30, 40, 50, 60}}},
       {30, 20, 10, 60, 50, 40}},
      {"alpha is dropped, even where the pixel is fully transparent",
       {2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {}, {}, {{10, 20, 30, 0, 40, 50, 60, 128}}},
       {30, 20, 10, 60, 50, 40}},
      {"16-bit channels are rounded",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, {{0xFF, 0xFF, 0x7F, 0x80, 0x00, 0x81}}},
       {1, 127, 255}},
      {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {{7, 200}}}, {7, 7, 7, 200, 200, 200}},
      {"grey with a transparent shade",
       {2, 1, PNG_COLOR_TYPE_GRAY, 2, false, {}, {1}, {{0b01100000}}},
       {85, 85, 85, 170, 170, 170}},
      {"grey and alpha",
       {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, {{90, 0}}},
       {90, 90, 90}},
      {"one bit grey",
       {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}, {{0b10100000}}},
       {255, 255, 255, 0, 0, 0, 255, 255, 255}},
      {"palette with transparency",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{1, 2, 3}, {200, 100, 50}}, {0}, {{0x01, 0x00}}},
       {3, 2, 1, 50, 100, 200, 3, 2, 1}},
      {"two rows, top first",
       {1, 2, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {{1, 2, 3}, {4, 5, 6}}},
       {3, 2, 1, 6, 5, 4}},
  };
  for (const Case& c : cases) {
    auto picture = Decode(c.file.Encode());
    ASSERT_TRUE(picture) << c.name;
    EXPECT_EQ(picture->width, c.file.width) << c.name;
    EXPECT_EQ(picture->height, c.file.height) << c.name;
    EXPECT_EQ(picture->bgr, c.expectedBgr) << c.name;
  }
}

TEST(PngDecoderTest, EveryRowFilterIsUndone) {
  for (const int colourType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA}) {
    // Each filter is forced on its own first, so a fault in one cannot hide behind libpng's
    // choice; the last entry lets libpng pick row by row.
    for (const int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                              PNG_FILTER_PAETH, PNG_ALL_FILTERS}) {
      PngFile file = Noise(13, 11, colourType);
      file.filters = filters;
      auto picture = Decode(file.Encode());
      ASSERT_TRUE(picture) << colourType << " " << filters;
      EXPECT_EQ(picture->bgr, BgrOf(file))
          << "colour type " << colourType << ", filters " << filters;
    }
  }
}

TEST(PngDecoderTest, AnInterlacedPictureGivesTheSamePixels) {
  const PngFile plain = Noise(13, 11);
  PngFile interlaced = plain;
  // Only the order of the pixels in the file changes, so the rows of the plain picture remain the
  // expected result.
  interlaced.interlaced = true;
  auto picture = Decode(interlaced.Encode());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bgr, BgrOf(plain));
}

std::uint32_t Be32(const std::uint8_t* p) {
  // PNG numbers have the highest byte first. The casts come before the shifts because a byte
  // promoted to int could overflow when moved up by 24.
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void PutBe32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The file with its IDAT chunks replaced by one whose rows are followed by `extra` more bytes,
// as some writers leave.
Bytes WithExtraPixelData(const Bytes& file, std::size_t extra) {
  Bytes before(file.begin(), file.begin() + 8);  // the signature and the chunks before the pixels
  Bytes stream;
  Bytes after;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence 12 bytes more
  // than its length field says.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t size = 12 + Be32(&file[at]);
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
      // Just the data is taken, without the checksum. The zlib stream may be spread over several
      // IDAT chunks and can be unpacked only once they are joined.
      stream.insert(stream.end(), &file[at + 8], &file[at + size - 4]);
    } else {
      // As long as no pixel data has been met, a chunk belongs in front of the new IDAT;
      // afterwards it goes behind.
      Bytes& part = stream.empty() ? before : after;
      part.insert(part.end(), &file[at], &file[at + size]);
    }
    at += size;
  }
  // A truecolour picture of 13 by 11 unpacks to (13 * 3 + 1) * 11 = 440 bytes, counting one filter
  // byte for each row. The call below replaces this capacity with the true size, which the resize
  // then relies on.
  uLongf rawSize = 1 << 16;  // room for the small pictures used here
  Bytes raw(rawSize);
  EXPECT_EQ(uncompress(raw.data(), &rawSize, stream.data(), uLong(stream.size())), Z_OK);
  raw.resize(rawSize + extra, 0);
  uLongf packedSize = compressBound(uLong(raw.size()));
  Bytes packed(packedSize);
  EXPECT_EQ(compress(packed.data(), &packedSize, raw.data(), uLong(raw.size())), Z_OK);
  packed.resize(packedSize);

  Bytes result = before;
  PutBe32(result, std::uint32_t(packed.size()));
  const std::size_t typeAt = result.size();
  result.insert(result.end(), {'I', 'D', 'A', 'T'});
  result.insert(result.end(), packed.begin(), packed.end());
  // The checksum covers the type and the data but not the length, so it starts at typeAt and runs
  // four bytes longer than the data.
  PutBe32(result, std::uint32_t(crc32(0, &result[typeAt], uInt(packed.size() + 4))));
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

TEST(PngDecoderTest, MorePixelDataThanThePictureNeedsIsForgiven) {
  const PngFile noise = Noise(13, 11);
  auto picture = Decode(WithExtraPixelData(noise.Encode(), 100));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bgr, BgrOf(noise));
}

TEST(PngDecoderTest, DamagedOrTooLargePicturesGiveNothing) {
  PngFile interlaced = Noise(300, 2);
  interlaced.interlaced = true;
  for (const Bytes& file : {Noise(300, 2).Encode(), interlaced.Encode()}) {
    // The limit is inclusive: a width of 300 passes at 300 and fails at 299.
    EXPECT_TRUE(Decode(file, 300));
    EXPECT_FALSE(Decode(file, 299)) << "wider than allowed";

    // The closing IEND chunk takes 12 bytes and the IDAT checksum 4, so cutting 40 also removes 24
    // bytes of compressed pixels.
    EXPECT_FALSE(Decode(Bytes(file.begin(), file.end() - 40))) << "cut inside the pixels";
    Bytes damaged = file;
    damaged[damaged.size() - 30] ^= 0xFF;  // inside the last IDAT: its CRC no longer matches
    EXPECT_FALSE(Decode(damaged)) << "damaged pixels";
    // Twenty bytes are the signature, the length and type of the header chunk, and its width; the
    // height is already missing.
    EXPECT_FALSE(Decode(Bytes(file.begin(), file.begin() + 20))) << "cut inside the header";
    Bytes notPng = file;
    notPng[1] = 'Q';
    EXPECT_FALSE(Decode(notPng)) << "no PNG signature";
  }
  EXPECT_FALSE(Decode({})) << "nothing";
}

// Appends one chunk with a correct length and checksum, so that a refusal of the finished file is
// not owed to a broken chunk.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBe32(out, std::uint32_t(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, std::uint32_t(crc32(0, &out[typeAt], uInt(data.size() + 4))));
}

// A header claiming a picture of the given kind and size, followed by a few bytes of pixel data.
Bytes ClaimingHeader(std::uint32_t side, int colourType, int bitDepth) {
  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBe32(header, side);
  PutBe32(header, side);
  // The three zeros choose the standard compression and filter methods and no interlacing.
  header.insert(header.end(), {std::uint8_t(bitDepth), std::uint8_t(colourType), 0, 0, 0});
  PutChunk(file, "IHDR", header);
  // At a side of 16384 a truecolour row takes 16384 * 3 + 1 = 49153 bytes, so these 4096 do not
  // fill even the first row.
  Bytes rows(4096, 0);
  uLongf packedSize = compressBound(uLong(rows.size()));
  Bytes packed(packedSize);
  EXPECT_EQ(compress(packed.data(), &packedSize, rows.data(), uLong(rows.size())), Z_OK);
  packed.resize(packedSize);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

// How far the peak of the memory this process holds rose while `work` ran, in bytes.
std::size_t PeakMemoryRise(const std::function<void()>& work) {
  const auto peak = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      // The kernel gives this figure in kilobytes, hence the factor. stoull skips the blanks in
      // front of the number and stops at the unit behind it.
      if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    }
    return 0ull;
  };
  // The stream is a temporary that closes at the end of this statement, so the reset has reached
  // the kernel before the first reading is taken.
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is held now
  const auto before = peak();
  work();
  return peak() - before;
}

TEST(PngDecoderTest, AHeaderClaimingMoreThanItsDataCanHoldReservesNothing) {
  constexpr std::size_t kMostRise = std::size_t{64} << 20;  // a 16384-pixel side is 768 MiB
  const struct {
    const char* name;
    int colourType;
    int bitDepth;
  } cases[] = {
      {"truecolour", PNG_COLOR_TYPE_RGB, 8},
      {"truecolour with alpha", PNG_COLOR_TYPE_RGBA, 8},
      {"16-bit grey, which libpng decodes", PNG_COLOR_TYPE_GRAY, 16},
  };
  for (const auto& c : cases) {
    // The file is built before measuring starts, so its own memory is not counted as part of the
    // rise.
    const Bytes file = ClaimingHeader(16384, c.colourType, c.bitDepth);
    // Declared outside the measured work so that the result can still be checked afterwards.
    std::optional<ClipboardImage> picture;
    EXPECT_LT(PeakMemoryRise([&] { picture = Decode(file); }), kMostRise) << c.name;
    EXPECT_FALSE(picture) << c.name;
  }
}

}  // namespace
}  // namespace morvane
