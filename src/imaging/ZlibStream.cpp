#include "imaging/ZlibStream.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#include "imaging/ByteOrder.h"

namespace morvane {

namespace {

constexpr std::size_t kMinPieceSize = std::size_t{256} << 10;
constexpr int kMaxPieces = 16;
// Every piece but the last is decoded once more to find its last block, which costs a tenth to a
// quarter of compressing it; the last piece takes this much more input (in hundredths of a
// piece) so that all pieces finish at about the same time.
constexpr std::size_t kLastPieceExtraPercent = 15;

// The empty stored block that ends every piece but the last: once the bits of a piece are
// padded to a whole byte behind three zero header bits, these four bytes follow, and the next
// piece starts on a byte boundary (the same mark a synchronising flush leaves).
constexpr std::uint8_t kEmptyStoredBlock[] = {0x00, 0x00, 0xff, 0xff};

// The whole-buffer compressor's level for each zlib level, measured on photographs, terminals
// full of text and drawn user interfaces (rows filtered as PNG files have them): the cheapest
// level whose output stays no larger than zlib's. Up to 5 its levels match zlib's in size and are
// several times faster. Its 5 is already smaller than zlib's 6 on photographs and terminals, and
// its 6 smaller than zlib's 9, at a fraction of their time. Drawn pictures, whose filtered rows
// are nearly all zeros, need its 7 to stay below zlib's 6; there its 8 is the last level before
// its optimal parsing (several times slower again), and it stays a few percent above zlib's 9.
constexpr int kCompressorLevel[10] = {0, 1, 2, 3, 4, 5, 5, 6, 6, 6};
constexpr int kFlatCompressorLevel[10] = {0, 1, 2, 3, 4, 5, 7, 7, 8, 8};

// Filtered rows of flat colour are nearly all zeros; text on a dark background is not yet.
bool MostlyZeros(std::span<const std::uint8_t> input) {
  const auto zeros = std::size_t(std::count(input.begin(), input.end(), std::uint8_t{0}));
  return zeros > input.size() / 4 * 3;
}

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

struct BlockEnds {
  std::size_t finalHeaderBit = 0;  // where the header of the last block starts
  std::size_t endBit = 0;          // just after the last block's end code
};

// One piece of the input as raw deflate data, the Adler-32 of its input and, for a piece that
// is not the last, where its last block starts and ends.
struct Piece {
  std::vector<std::uint8_t> deflate;
  std::uint32_t adler = 0;
  std::size_t inputSize = 0;
  BlockEnds ends;
};

// A whole-buffer compressor says neither where its last block starts nor on which bit its data
// ends; decoding the piece block by block finds both.
BlockEnds findBlockEnds(const Piece& piece) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    throw std::bad_alloc();
  }
  const std::unique_ptr<z_stream, int (*)(z_streamp)> end(&z, inflateEnd);
  std::vector<std::uint8_t> scratch(piece.inputSize + 1);
  z.next_in = const_cast<Bytef*>(piece.deflate.data());
  z.avail_in = uInt(piece.deflate.size());
  z.next_out = scratch.data();
  z.avail_out = uInt(scratch.size());
  // Each return at a block boundary tells whether the block just ended was the last one.
  BlockEnds ends;
  for (;;) {
    if (inflate(&z, Z_BLOCK) != Z_OK) {
      throw std::logic_error("a compressed piece does not decode");
    }
    const bool atBoundary = (z.data_type & 128) != 0;
    const bool lastBlockSeen = (z.data_type & 64) != 0;
    const std::size_t bit = std::size_t(z.total_in) * 8 - std::size_t(z.data_type & 7);
    if (atBoundary && lastBlockSeen) {
      ends.endBit = bit;
      return ends;
    }
    if (atBoundary) {
      ends.finalHeaderBit = bit;
    }
  }
}

// A compressor that sees a whole piece at once is several times faster than a streaming one at
// the same level and still makes smaller streams; it cannot be primed with the data before the
// piece, which costs a piece no more than the first few kilobytes' worth of matches.
Piece compressPiece(std::span<const std::uint8_t> input, int level, bool last) {
  const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
      libdeflate_alloc_compressor(MostlyZeros(input) ? kFlatCompressorLevel[level]
                                                     : kCompressorLevel[level]));
  if (!compressor) {
    throw std::bad_alloc();
  }
  Piece piece;
  piece.deflate.resize(libdeflate_deflate_compress_bound(compressor.get(), input.size()));
  const std::size_t size = libdeflate_deflate_compress(compressor.get(), input.data(), input.size(),
                                                       piece.deflate.data(), piece.deflate.size());
  if (size == 0) {
    throw std::logic_error("the compressed piece outgrew its bound");
  }
  piece.deflate.resize(size);
  piece.adler = libdeflate_adler32(1, input.data(), input.size());
  piece.inputSize = input.size();
  if (!last) {
    piece.ends = findBlockEnds(piece);
  }
  return piece;
}

// Appends a piece that is not the last: its final block becomes an ordinary one, and an empty
// stored block brings the stream to a byte boundary for the next piece.
void appendInnerPiece(std::vector<std::uint8_t>& stream, Piece& piece) {
  const BlockEnds& ends = piece.ends;
  piece.deflate[ends.finalHeaderBit / 8] &= std::uint8_t(~(1u << ends.finalHeaderBit % 8));
  const std::size_t usedBits = ends.endBit % 8;
  stream.insert(stream.end(), piece.deflate.begin(),
                piece.deflate.begin() + std::ptrdiff_t(ends.endBit / 8));
  if (usedBits > 0) {
    stream.push_back(std::uint8_t(piece.deflate[ends.endBit / 8] & ((1u << usedBits) - 1)));
  }
  if (usedBits == 0 || usedBits > 5) {
    stream.push_back(0);  // no room for the three header bits in the byte that was open
  }
  stream.insert(stream.end(), std::begin(kEmptyStoredBlock), std::end(kEmptyStoredBlock));
}

// The two header bytes: deflate with a 32 KiB window, the level's class and the check bits.
void appendZlibHeader(std::vector<std::uint8_t>& stream, int level) {
  const int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  const int cmf = 0x78;
  int flg = levelClass << 6;
  flg += 31 - (cmf * 256 + flg) % 31;
  stream.push_back(std::uint8_t(cmf));
  stream.push_back(std::uint8_t(flg));
}

}  // namespace

std::vector<std::uint8_t> CompressToZlibStream(std::span<const std::uint8_t> data, int level,
                                               int pieces) {
  const std::size_t count =
      std::clamp<std::size_t>(std::size_t(pieces), 1, std::max<std::size_t>(data.size(), 1));
  const std::size_t shares = count == 1 ? 100 : count * 100 + kLastPieceExtraPercent;
  const auto pieceStart = [&](std::size_t i) {
    return i == count ? data.size() : data.size() * i * 100 / shares;
  };
  const auto pieceInput = [&](std::size_t i) {
    return data.subspan(pieceStart(i), pieceStart(i + 1) - pieceStart(i));
  };
  std::vector<std::future<Piece>> others;
  for (std::size_t i = 1; i < count; ++i) {
    others.push_back(
        std::async(std::launch::async, compressPiece, pieceInput(i), level, i + 1 == count));
  }
  std::vector<Piece> done;
  done.push_back(compressPiece(pieceInput(0), level, count == 1));
  for (auto& other : others) done.push_back(other.get());

  std::vector<std::uint8_t> stream;
  std::size_t bound = 2 + 4;
  for (const Piece& piece : done) bound += piece.deflate.size() + 1 + sizeof kEmptyStoredBlock;
  stream.reserve(bound);
  appendZlibHeader(stream, level);
  std::uint32_t adler = 1;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 1 < count) {
      appendInnerPiece(stream, done[i]);
    } else {
      stream.insert(stream.end(), done[i].deflate.begin(), done[i].deflate.end());
    }
    adler = std::uint32_t(adler32_combine(adler, done[i].adler, z_off_t(done[i].inputSize)));
  }
  AppendBe32(stream, adler);
  return stream;
}

int PiecesWorthCompressing(std::size_t size) {
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t worth = std::max<std::size_t>(size / kMinPieceSize, 1);
  return int(std::min({processors, worth, std::size_t(kMaxPieces)}));
}

}  // namespace morvane
