#pragma once

// PNG files made by libpng's own writer, for the decoders' tests.

#include <png.h>

#include <cstdint>
#include <random>
#include <vector>

namespace morvane {

using Bytes = std::vector<std::uint8_t>;

// What libpng's own writer makes of rows given in the file's layout.
struct PngFile {
  int width = 0;
  int height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  Bytes transparency;  // tRNS: the entries of a palette, or the one transparent shade of grey
  std::vector<Bytes> rows;
  int filters = PNG_ALL_FILTERS;  // those libpng may choose from, row by row

  Bytes Encode() const {
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t size) {
          auto& out = *static_cast<Bytes*>(png_get_io_ptr(p));
          out.insert(out.end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!transparency.empty() && colourType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, transparency.data(), int(transparency.size()), nullptr);
    } else if (!transparency.empty()) {
      png_color_16 shade{};
      shade.gray = transparency[0];
      png_set_tRNS(png, info, nullptr, 0, &shade);
    }
    std::vector<png_bytep> pointers;
    for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
  }
};

// A truecolour picture of noise, which does not compress.
inline PngFile Noise(int width, int height, int colourType = PNG_COLOR_TYPE_RGB) {
  PngFile noise;
  noise.width = width;
  noise.height = height;
  noise.colourType = colourType;
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    Bytes row(width * (colourType == PNG_COLOR_TYPE_RGB ? 3 : 4));
    for (auto& b : row) b = std::uint8_t(random());
    noise.rows.push_back(row);
  }
  return noise;
}

// The blue-green-red pixels of a truecolour picture's rows.
inline Bytes BgrOf(const PngFile& file) {
  const std::size_t channels = file.colourType == PNG_COLOR_TYPE_RGB ? 3 : 4;
  Bytes bgr;
  for (const Bytes& row : file.rows) {
    for (std::size_t i = 0; i < row.size(); i += channels) {
      bgr.insert(bgr.end(), {row[i + 2], row[i + 1], row[i]});
    }
  }
  return bgr;
}

}  // namespace morvane
