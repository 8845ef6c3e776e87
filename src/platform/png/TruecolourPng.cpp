/*
 * Decodes 8-bit RGB and RGBA pictures without libpng's row reader. The header is screened first,
 * and its channel count picks a template instance, so the filter and copy loops run with a
 * constant pixel size. That instance joins the compressed data, inflates it in one call and walks
 * the rows once from the top, as each row's filter may need the finished row above. An empty
 * result at any step leaves the picture to the caller.
 */
#include "platform/png/TruecolourPng.h"

#include <libdeflate.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace morvane {
namespace {

// Inflating whole holds the inflated rows beside the picture: more than a picture's worth again
// for large pictures, which libpng decodes row by row straight into the picture instead.
constexpr std::size_t kMostInflatedWhole = std::size_t{64} << 20;

struct Truecolour {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;  // 3: red, green, blue; 4: and alpha
};

std::optional<Truecolour> TruecolourHeader(std::span<const std::uint8_t> file) {
  const auto header = ReadPngHeader(file);
  // Interlaced data must not pass: the loops below take every row as full width.
  if (!header || header->bitDepth != 8 || !header->plain) return std::nullopt;
  const int type = header->colourType;
  if (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA) return std::nullopt;
  return Truecolour{header->width, header->height, type == PNG_COLOR_TYPE_RGB ? 3 : 4};
}

// The zlib stream of all IDAT chunks, each checked against its CRC; empty when one is damaged.
// A file cut short yields what it holds: the inflate then finds rows missing.
std::vector<std::uint8_t> JoinedPixelData(std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> joined;
  joined.reserve(CompressedPixelBytes(file));
  bool damaged = false;
  ForEachChunk(file, [&](const std::uint8_t* type, const std::uint8_t* data, std::uint32_t length) {
    // The walk cannot be stopped from in here, so chunks after a damaged one are skipped.
    if (!IsPixelData(type) || damaged) return;
    // The CRC covers type and data but not the length field. It sits right after the data, inside
    // the 12 bytes ForEachChunk counts beside the length.
    damaged = libdeflate_crc32(0, type, length + 4) != Be32(data + length);
    joined.insert(joined.end(), data, data + length);
  });
  if (damaged) joined.clear();
  return joined;
}

// Predicts a byte from its three neighbours. With left 10, up 20 and upLeft 12 the estimate is 18,
// the distances are 8, 2 and 6, and up is chosen. Ties must go to left, then up, as the encoder
// settled them the same way.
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
      // The first pixel has no left neighbour and stays as it is. Going forward matters: each byte
      // adds one that is already unfiltered. Sums wrap at 256, as the format wants.
      for (std::size_t i = kChannels; i < size; ++i) row[i] += row[i - kChannels];
      return true;
    case PNG_FILTER_VALUE_UP:
      for (std::size_t i = 0; i < size; ++i) row[i] += previous[i];
      return true;
    case PNG_FILTER_VALUE_AVG:
      for (std::size_t i = 0; i < kChannels; ++i) row[i] += previous[i] >> 1;
      for (std::size_t i = kChannels; i < size; ++i) {
        // The sum is an int, so 200 and 100 average to 150 instead of wrapping before the shift.
        row[i] += std::uint8_t((row[i - kChannels] + previous[i]) >> 1);
      }
      return true;
    case PNG_FILTER_VALUE_PAETH:
      // With left and upLeft both zero the Paeth prediction is always up.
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

template <int kChannels>
std::optional<ClipboardImage> DecodeTruecolour(std::span<const std::uint8_t> file,
                                               const Truecolour& header, int maxSide) {
  const auto limit = static_cast<std::uint32_t>(maxSide);
  if (header.width == 0 || header.height == 0 || header.width > limit || header.height > limit) {
    return std::nullopt;
  }
  const std::size_t rowSize = std::size_t{header.width} * kChannels;
  // Each row is led by its filter byte: 100 RGBA pixels by 50 rows take (400 + 1) * 50 = 20050
  // bytes.
  const std::size_t rowsSize = (rowSize + 1) * header.height;
  if (rowsSize > kMostInflatedWhole) return std::nullopt;
  const std::vector<std::uint8_t> stream = JoinedPixelData(file);
  // Not zeroed first: a successful inflate fills every byte.
  const std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[rowsSize]);
  const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
      libdeflate_alloc_decompressor());
  // Without a place for the actual size, libdeflate fails on output shorter than rowsSize, so
  // success means the whole buffer is written.
  if (!inflater || stream.empty() ||
      libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), rows.get(), rowsSize,
                                 nullptr) != LIBDEFLATE_SUCCESS) {
    return std::nullopt;
  }

  ClipboardImage picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  picture.bgr.resize(std::size_t{header.width} * 3 * header.height);
  // The top row is filtered as if a row of zeros stood above it.
  const std::vector<std::uint8_t> noRow(rowSize, 0);
  const std::uint8_t* previous = noRow.data();
  std::uint8_t* out = picture.bgr.data();
  for (std::uint32_t y = 0; y < header.height; ++y) {
    std::uint8_t* row = rows.get() + (rowSize + 1) * y;
    if (!Unfilter<kChannels>(row[0], row + 1, previous, rowSize)) return std::nullopt;
    previous = row + 1;
    // Starts past the filter byte and steps over alpha when there is one. The row itself keeps its
    // channel order, because the next row is unfiltered against it.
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
