// libpng's default encoder at a given zlib level, the reference the PNG writer is timed
// against:  bench_libpng <level> <in.ppm> <out.png>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <vector>

#include "BenchImages.h"

namespace {

void encode(const morvane::TBitmap& image, int level, const char* fileName) {
  FILE* out = std::fopen(fileName, "wb");
  if (!out) throw std::runtime_error("cannot create the output file");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    throw std::runtime_error("libpng failed");
  }
  png_init_io(png, out);
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);  // rows go in as they lie in the pixel store, like ours
  for (int y = 0; y < image.height(); ++y) {
    png_write_row(png, image.row(y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bench_libpng <level> <in.ppm> <out.png>\n";
    return 2;
  }
  try {
    encode(morvane::bench::ReadPpm(argv[2]), std::atoi(argv[1]), argv[3]);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
