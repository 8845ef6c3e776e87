#include "platform/png/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/png/LibpngReading.h"
#include "platform/png/TruecolourPng.h"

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

// Reads the header and sets up the conversion to blue-green-red bytes; false when the header is
// damaged or the picture too large.
bool ReadHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  ReadAsEightBitColour(png, info);
  const int colourType = png_get_color_type(png, info);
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
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnLibpngError,
                                 IgnoreLibpngWarning);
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

}  // namespace

std::optional<ClipboardImage> DecodePng(std::span<const std::uint8_t> file, int maxSide) {
  if (file.size() < kPngSignatureSize || png_sig_cmp(file.data(), 0, kPngSignatureSize) != 0) {
    return std::nullopt;
  }
  // Nothing is reserved for a picture whose data cannot hold the pixels its header claims.
  const auto header = ReadPngHeader(file);
  if (!header || !MayInflateTo(CompressedPixelBytes(file), header->pixelBits() / 8)) {
    return std::nullopt;
  }
  if (auto picture = DecodeTruecolourPng(file, maxSide)) return picture;
  // libpng also judges what the quick way turned down: it forgives more pixel data than the
  // picture needs, for one.
  return DecodeWithLibpng(file, maxSide);
}

}  // namespace morvane
