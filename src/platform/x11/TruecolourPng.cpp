/*
 * Decodes 8-bit, non-interlaced PNGs in RGB or RGBA into packed BGR rows. The header is examined
 * first, and another layout gives nothing. The IDAT chunks are then joined into one zlib stream
 * and inflated in a single call. Each row is unfiltered in place against the row above it, so rows
 * must be handled from top to bottom. Damage found on the way gives nothing instead of a partial
 * picture.
 */
#include "platform/x11/TruecolourPng.h"

#include <libdeflate.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace morvane {
namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Truecolour {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;  // 3: red, green, blue; 4: and alpha
};

// Length and type (8 bytes), the 13 bytes of IHDR data, and the CRC (4).
constexpr std::size_t kHeaderChunkSize = 8 + 13 + 4;

std::optional<Truecolour> TruecolourHeader(std::span<const std::uint8_t> file) {
  if (file.size() < kPngSignatureSize + kHeaderChunkSize) return std::nullopt;
  const std::uint8_t* chunk = file.data() + kPngSignatureSize;
  const std::uint8_t* fields = chunk + 8;
  if (Be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
  const int bitDepth = fields[8];
  const int colourType = fields[9];
  // Compression, filter method and interlacing must all be 0; interlaced files store their rows in
  // several passes, which the single top-to-bottom loop below cannot read.
  const bool plain = fields[10] == 0 && fields[11] == 0 && fields[12] == 0;
  if (bitDepth != 8 || !plain) return std::nullopt;
  if (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGBA) return std::nullopt;
  return Truecolour{Be32(fields), Be32(fields + 4), colourType == PNG_COLOR_TYPE_RGB ? 3 : 4};
}

// Calls `use(type, data, length)` for each chunk after the signature up to IEND or the end of
// the file, whichever comes first; a chunk cut short ends the walk.
template <typename Use>
void ForEachChunk(std::span<const std::uint8_t> file, Use use) {
  // The 12 bytes are a chunk's length, type and CRC, the least it can occupy.
  for (std::size_t at = kPngSignatureSize; at + 12 <= file.size();) {
    const std::uint32_t length = Be32(&file[at]);
    // Subtracting from the file size cannot wrap, since the loop condition guarantees 12 bytes,
    // whereas adding a huge length to the offset could.
    if (length > file.size() - at - 12) return;
    const std::uint8_t* type = &file[at + 4];
    if (std::memcmp(type, "IEND", 4) == 0) return;
    use(type, type + 4, length);
    at += 12 + std::size_t{length};
  }
}

// The zlib stream of all IDAT chunks, each checked against its CRC; empty when one is damaged.
// A file cut short yields what it holds: the inflate then finds rows missing.
std::vector<std::uint8_t> JoinedPixelData(std::span<const std::uint8_t> file) {
  const auto isData = [](const std::uint8_t* type) { return std::memcmp(type, "IDAT", 4) == 0; };
  std::size_t size = 0;
  // The first walk only adds up sizes, so the second can append without reallocating.
  ForEachChunk(file, [&](const std::uint8_t* type, const std::uint8_t*, std::uint32_t length) {
    if (isData(type)) size += length;
  });
  std::vector<std::uint8_t> joined;
  joined.reserve(size);
  bool damaged = false;
  ForEachChunk(file, [&](const std::uint8_t* type, const std::uint8_t* data, std::uint32_t length) {
    if (!isData(type) || damaged) return;
    // The CRC covers the type and the data but not the length field, hence the start at the type
    // and the 4 extra bytes.
    damaged = libdeflate_crc32(0, type, length + 4) != Be32(data + length);
    joined.insert(joined.end(), data, data + length);
  });
  if (damaged) joined.clear();
  return joined;
}

// Picks the neighbour closest to left + up - upLeft, ties going to left, then up. With 50, 60 and
// 58 the estimate is 52, the distances are 2, 8 and 6, and left (50) wins.
std::uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return std::uint8_t(left);
  return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Undoes the filter of one row in place; `previous` is the row above, already unfiltered.
template <int kChannels>
bool Unfilter(int filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict previous,
              std::size_t size) {
  switch (filter) {
    case PNG_FILTER_VALUE_NONE:
      return true;
    case PNG_FILTER_VALUE_SUB:
      // The first pixel has no left neighbour and stays as stored; later bytes build on ones
      // already restored, so the loop must run forwards.
      for (std::size_t i = kChannels; i < size; ++i) row[i] += row[i - kChannels];
      return true;
    case PNG_FILTER_VALUE_UP:
      for (std::size_t i = 0; i < size; ++i) row[i] += previous[i];
      return true;
    case PNG_FILTER_VALUE_AVG:
      for (std::size_t i = 0; i < kChannels; ++i) row[i] += previous[i] >> 1;
      for (std::size_t i = kChannels; i < size; ++i) {
        // The sum is formed as int, so 255 and 255 average to 255 instead of wrapping.
        row[i] += std::uint8_t((row[i - kChannels] + previous[i]) >> 1);
      }
      return true;
    case PNG_FILTER_VALUE_PAETH:
      // With nothing to the left, the Paeth choice always comes down to the byte above.
      for (std::size_t i = 0; i < kChannels; ++i) row[i] += previous[i];
      for (std::size_t i = kChannels; i < size; ++i) {
        row[i] += Paeth(row[i - kChannels], previous[i], previous[i - kChannels]);
      }
      return true;
    default:
      return false;
  }
}

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The channel count is a template argument, so the pixel step is a constant in the inner loops.
template <int kChannels>
std::optional<ClipboardImage> DecodeTruecolour(std::span<const std::uint8_t> file,
                                               const Truecolour& header, int maxSide) {
  const auto limit = static_cast<std::uint32_t>(maxSide);
  // Checked before anything is allocated, because the buffer sizes come from these header fields.
  if (header.width == 0 || header.height == 0 || header.width > limit || header.height > limit) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> stream = JoinedPixelData(file);
  const std::size_t rowSize = std::size_t{header.width} * kChannels;
  // Each row has one filter byte in front: 2 x 3 pixels in RGB take (6 + 1) * 3 = 21 bytes.
  const std::size_t rowsSize = (rowSize + 1) * header.height;
  // Not zeroed first: a successful inflate fills every byte.
  const std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[rowsSize]);
  const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
      libdeflate_alloc_decompressor());
  // Passing no place for the actual size makes libdeflate insist on exactly rowsSize bytes, so a
  // stream with rows missing fails here.
  if (!inflater || stream.empty() ||
      libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), rows.get(), rowsSize,
                                 nullptr) != LIBDEFLATE_SUCCESS) {
    return std::nullopt;
  }

  ClipboardImage picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  picture.bgr.resize(std::size_t{header.width} * 3 * header.height);
  // The filters treat the row above the first one as zeros.
  const std::vector<std::uint8_t> noRow(rowSize, 0);
  const std::uint8_t* previous = noRow.data();
  std::uint8_t* out = picture.bgr.data();
  for (std::uint32_t y = 0; y < header.height; ++y) {
    std::uint8_t* row = rows.get() + (rowSize + 1) * y;
    if (!Unfilter<kChannels>(row[0], row + 1, previous, rowSize)) return std::nullopt;
    previous = row + 1;
    // Starts after the filter byte, turns RGB into BGR and drops any alpha.
    for (std::size_t i = 1; i <= rowSize; i += kChannels, out += 3) {
      out[0] = row[i + 2];
      out[1] = row[i + 1];
      out[2] = row[i];
    }
  }
  return picture;
}

}  // namespace

std::optional<ClipboardImage> DecodeTruecolourPng(std::span<const std::uint8_t> file, int maxSide) {
  const auto header = TruecolourHeader(file);
  if (!header) return std::nullopt;
  return header->channels == 3 ? DecodeTruecolour<3>(file, *header, maxSide)
                               : DecodeTruecolour<4>(file, *header, maxSide);
}

}  // namespace morvane
