#include "imaging/ZlibStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace morvane {
namespace {

// Noise (which the compressor stores rather than codes) alternating with runs of short
// repeated phrases (which it codes), so pieces end on stored and on coded blocks.
std::vector<std::uint8_t> MixedData(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) {
    const bool noisy = (i / 40000) % 2 == 0;
    data[i] = noisy ? std::uint8_t(random()) : std::uint8_t("phrase of text "[i % 15] + i / 1000);
  }
  return data;
}

// Random letters of a small alphabet: always coded, never stored, so a block may end on any bit.
std::vector<std::uint8_t> LetterData(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> data(size);
  for (auto& byte : data) byte = std::uint8_t('a' + random() % 16);
  return data;
}

// Decodes with zlib itself, which checks the header, every block and the Adler-32 at the end.
std::vector<std::uint8_t> Uncompress(const std::vector<std::uint8_t>& stream, std::size_t size) {
  std::vector<std::uint8_t> out(size + 1);
  uLongf outSize = uLongf(out.size());
  EXPECT_EQ(uncompress(out.data(), &outSize, stream.data(), uLong(stream.size())), Z_OK);
  out.resize(outSize);
  return out;
}

TEST(ZlibStream, PiecesJoinIntoOneStreamThatDecodesToTheData) {
  struct Case {
    std::size_t size;
    int pieces;
  };
  const Case cases[] = {
      {0, 1},    {0, 3},      {1, 1},      {5, 7},  // more pieces than bytes
      {1000, 2}, {100000, 1}, {100000, 2}, {100000, 3}, {250007, 7}, {333333, 4}, {1 << 20, 2},
  };
  for (const int level : {0, 1, 6, 9}) {
    for (const Case& c : cases) {
      const auto data = MixedData(c.size, unsigned(c.size + level));
      const auto stream = CompressToZlibStream(data, level, c.pieces);
      ASSERT_EQ(Uncompress(stream, data.size()), data)
          << "level " << level << ", " << c.size << " bytes in " << c.pieces << " pieces";
    }
  }
}

// A piece's last block may end on any bit of its last byte; the stored block that brings the
// next piece to a byte boundary needs a byte of its own for some of them. Consecutive sizes
// move that end through every bit.
TEST(ZlibStream, PiecesEndingOnEveryBitJoin) {
  for (std::size_t size = 3000; size < 3064; ++size) {
    const auto data = LetterData(size, unsigned(size));
    ASSERT_EQ(Uncompress(CompressToZlibStream(data, 6, 3), size), data) << size << " bytes";
  }
}

}  // namespace
}  // namespace morvane
