/*
 * Writes a bitmap as PNG through libpng or as JPEG through libjpeg-turbo, one row at a time from
 * the bitmap's own memory. Both encoders open their output with create, whose handle closes the
 * file on return or when an exception passes. They differ on errors: a libpng failure becomes an
 * exception, while a libjpeg one ends the process.
 */
#include "ReferenceEncoders.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace morvane::bench {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File create(const std::string& fileName) {
  File out(std::fopen(fileName.c_str(), "wb"), std::fclose);
  if (!out) throw std::runtime_error("cannot create " + fileName);
  return out;
}

}  // namespace

void EncodeWithLibpng(const TBitmap& image, int level, const std::string& fileName,
                      LibpngFilters filters) {
  const File out = create(fileName);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where setjmp then returns nonzero. Both pointers
  // are set before this point and not changed until they are destroyed, so they are still valid
  // for the cleanup. Keep objects with destructors out of the code below, as the jump would skip
  // them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed");
  }
  png_init_io(png, out.get());
  png_set_compression_level(png, level);
  if (filters == LibpngFilters::SubOnly) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_compression_buffer_size(png, 65535);
  }
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are handed over blue-green-red, and libpng swaps them to the RGB order declared in the
  // header.
  png_set_bgr(png);
  for (int y = 0; y < image.height(); ++y) {
    png_write_row(png, image.row(y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

void EncodeWithLibjpegTurbo(const TBitmap& image, int quality, bool floatDct,
                            const std::string& fileName) {
  const File out = create(fileName);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);  // an error ends the benchmark program
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out.get());
  cinfo.image_width = JDIMENSION(image.width());
  cinfo.image_height = JDIMENSION(image.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  // The defaults depend on in_color_space, so it is set first; they also reset quality and DCT
  // method, so those follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (floatDct) cinfo.dct_method = JDCT_FLOAT;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The cast only satisfies the library's non-const parameter; the row is read, not changed.
    auto row = const_cast<JSAMPROW>(image.row(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
}

}  // namespace morvane::bench
