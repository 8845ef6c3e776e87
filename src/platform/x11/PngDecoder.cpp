#include "platform/x11/PngDecoder.h"

#include <libdeflate.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace morvane {
namespace {

// libpng reports errors by jumping back to the last setjmp. The functions that set one hold no
// object with a destructor, so nothing is skipped by the jump.

struct MemorySource {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto& source = *static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source.size - source.at) png_error(png, "truncated");
  std::memcpy(out, source.bytes + source.at, count);
  source.at += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}
void StopOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Reads the header and sets up the conversion to blue-green-red bytes; false when the header is
// damaged or the picture too large.
bool ReadHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int colourType = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  // Expanding a palette also turns its transparency into alpha.
  if ((colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_strip_alpha(png);
  }
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  return png_get_rowbytes(png, info) == std::size_t{width} * 3;
}

// The chunks after the pixels are not read: a picture whose rows are all there is taken.
bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Reader() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
};

std::optional<ClipboardImage> DecodeWithLibpng(std::span<const std::uint8_t> file, int maxSide) {
  Reader reader;
  if (!reader.info) return std::nullopt;
  MemorySource source{file.data(), file.size()};
  png_set_read_fn(reader.png, &source, ReadFromMemory);
  png_set_user_limits(reader.png, static_cast<png_uint_32>(maxSide),
                      static_cast<png_uint_32>(maxSide));
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadHeader(reader.png, reader.info, width, height)) return std::nullopt;

  ClipboardImage picture{static_cast<int>(width), static_cast<int>(height), {}};
  const std::size_t rowBytes = std::size_t{width} * 3;
  picture.bgr.resize(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture.bgr.data() + rowBytes * y;
  if (!ReadRows(reader.png, rows.data())) return std::nullopt;
  return picture;
}

// Screenshots come as 8-bit RGB or RGBA without interlacing. Those are decoded here: a
// whole-buffer inflate is several times faster than libpng's streaming one, and the rows are
// unfiltered straight into the picture.

std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Truecolour {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;  // 3: red, green, blue; 4: and alpha
};

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kHeaderChunkSize = 8 + 13 + 4;

std::optional<Truecolour> TruecolourHeader(std::span<const std::uint8_t> file) {
  if (file.size() < kSignatureSize + kHeaderChunkSize) return std::nullopt;
  const std::uint8_t* chunk = file.data() + kSignatureSize;
  const std::uint8_t* fields = chunk + 8;
  if (Be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
  const int bitDepth = fields[8];
  const int colourType = fields[9];
  const bool plain = fields[10] == 0 && fields[11] == 0 && fields[12] == 0;
  if (bitDepth != 8 || !plain) return std::nullopt;
  if (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGBA) return std::nullopt;
  return Truecolour{Be32(fields), Be32(fields + 4), colourType == PNG_COLOR_TYPE_RGB ? 3 : 4};
}

// Calls `use(type, data, length)` for each chunk after the signature up to IEND or the end of
// the file, whichever comes first; a chunk cut short ends the walk.
template <typename Use>
void ForEachChunk(std::span<const std::uint8_t> file, Use use) {
  for (std::size_t at = kSignatureSize; at + 12 <= file.size();) {
    const std::uint32_t length = Be32(&file[at]);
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
  ForEachChunk(file, [&](const std::uint8_t* type, const std::uint8_t*, std::uint32_t length) {
    if (isData(type)) size += length;
  });
  std::vector<std::uint8_t> joined;
  joined.reserve(size);
  bool damaged = false;
  ForEachChunk(file, [&](const std::uint8_t* type, const std::uint8_t* data, std::uint32_t length) {
    if (!isData(type) || damaged) return;
    damaged = libdeflate_crc32(0, type, length + 4) != Be32(data + length);
    joined.insert(joined.end(), data, data + length);
  });
  if (damaged) joined.clear();
  return joined;
}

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
      for (std::size_t i = kChannels; i < size; ++i) row[i] += row[i - kChannels];
      return true;
    case PNG_FILTER_VALUE_UP:
      for (std::size_t i = 0; i < size; ++i) row[i] += previous[i];
      return true;
    case PNG_FILTER_VALUE_AVG:
      for (std::size_t i = 0; i < kChannels; ++i) row[i] += previous[i] >> 1;
      for (std::size_t i = kChannels; i < size; ++i) {
        row[i] += std::uint8_t((row[i - kChannels] + previous[i]) >> 1);
      }
      return true;
    case PNG_FILTER_VALUE_PAETH:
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
  const std::vector<std::uint8_t> stream = JoinedPixelData(file);
  const std::size_t rowSize = std::size_t{header.width} * kChannels;
  const std::size_t rowsSize = (rowSize + 1) * header.height;
  // Not zeroed first: a successful inflate fills every byte.
  const std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[rowsSize]);
  const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
      libdeflate_alloc_decompressor());
  if (!inflater || stream.empty() ||
      libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), rows.get(),
                                 rowsSize, nullptr) != LIBDEFLATE_SUCCESS) {
    return std::nullopt;
  }

  ClipboardImage picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  picture.bgr.resize(std::size_t{header.width} * 3 * header.height);
  const std::vector<std::uint8_t> noRow(rowSize, 0);
  const std::uint8_t* previous = noRow.data();
  std::uint8_t* out = picture.bgr.data();
  for (std::uint32_t y = 0; y < header.height; ++y) {
    std::uint8_t* row = rows.get() + (rowSize + 1) * y;
    if (!Unfilter<kChannels>(row[0], row + 1, previous, rowSize)) return std::nullopt;
    previous = row + 1;
    for (std::size_t i = 1; i <= rowSize; i += kChannels, out += 3) {
      out[0] = row[i + 2];
      out[1] = row[i + 1];
      out[2] = row[i];
    }
  }
  return picture;
}

}  // namespace

std::optional<ClipboardImage> DecodePng(std::span<const std::uint8_t> file, int maxSide) {
  if (file.size() < kSignatureSize || png_sig_cmp(file.data(), 0, kSignatureSize) != 0) {
    return std::nullopt;
  }
  if (const auto header = TruecolourHeader(file)) {
    auto picture = header->channels == 3 ? DecodeTruecolour<3>(file, *header, maxSide)
                                         : DecodeTruecolour<4>(file, *header, maxSide);
    if (picture) return picture;
  }
  // libpng also judges what the quick way turned down: it forgives more pixel data than the
  // picture needs, for one.
  return DecodeWithLibpng(file, maxSide);
}

}  // namespace morvane
