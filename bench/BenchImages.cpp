/*
 * Paints the two benchmark pictures in memory and moves pictures to and from binary PPM files.
 * MakeImage creates a bitmap and lets drawPhoto or drawUi paint it through a view of its pixels,
 * where put fixes the byte order. Both painters seed their generator with a constant, so the order
 * of the random draws is part of the picture. Pixels lie blue-green-red in memory and
 * red-green-blue in PPM, so WritePpm and ReadPpm both exchange the outer bytes.
 */
#include "BenchImages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace morvane::bench {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

void put(const Bgr24View& view, int x, int y, Rgb c) {
  std::uint8_t* p = view.row(y) + 3 * x;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

void fillRect(const Bgr24View& view, int left, int top, int width, int height, Rgb c) {
  // The loop bounds clip the rectangle to the view. In a view 100 wide, a button starts at 100 -
  // 130 = -30 and fills x from 0 to 79; a negative height draws nothing.
  for (int y = std::max(top, 0); y < std::min(top + height, view.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + width, view.width); ++x) put(view, x, y, c);
  }
}

std::uint8_t clampByte(int v) {
  return std::uint8_t(std::clamp(v, 0, 255));
}

void drawPhoto(const Bgr24View& view) {
  std::mt19937 random(20261215);
  std::normal_distribution<float> grain(0.0f, 6.0f);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const float u = float(x) / float(view.width);
      const float v = float(y) / float(view.height);
      // Braces evaluate from left to right, so red, green and blue take their grain in that order;
      // reordering the draws changes the picture.
      put(view, x, y,
          {clampByte(int(60 + 150 * u * v + grain(random))),
           clampByte(int(90 + 100 * (1 - u) * v + grain(random))),
           clampByte(int(180 - 120 * v + 40 * u + grain(random)))});
    }
  }
}

// A made-up 5 x 7 glyph per code, so text rows look like text to a compressor.
void drawGlyph(const Bgr24View& view, int left, int top, std::uint32_t bits, Rgb ink) {
  for (int i = 0; i < 35; ++i) {
    if (bits >> i & 1) {
      const int x = left + i % 5;
      const int y = top + i / 5;
      // Only the right and bottom edges need a test, as drawUi starts glyphs no further left than
      // 16 and no higher than 48.
      if (x < view.width && y < view.height) put(view, x, y, ink);
    }
  }
}

void drawUi(const Bgr24View& view) {
  std::mt19937 random(42);
  std::vector<std::uint32_t> glyphs(64);
  for (auto& g : glyphs) g = random();
  fillRect(view, 0, 0, view.width, view.height, {236, 236, 236});
  fillRect(view, 0, 0, view.width, 32, {40, 60, 110});            // title bar
  fillRect(view, 0, 32, 220, view.height - 32, {250, 250, 250});  // side panel
  fillRect(view, 220, 32, 1, view.height - 32, {180, 180, 180});  // its border
  for (int top = 48; top + 10 < view.height; top += 18) {
    // Tops run 48, 66, 84, 102, 120, so every fifth row has no glyph in the side panel.
    const bool panelLine = top % 5 != 0;
    int x = 232;
    // At a width of 1920 the text ends between 1481 and 1880; in a narrow picture the end may fall
    // before x = 232 and the row stays empty.
    const int lineEnd = view.width - 40 - int(random() % 400);
    while (x + 6 < lineEnd) {
      const int word = 2 + int(random() % 8);
      for (int i = 0; i < word && x + 6 < lineEnd; ++i, x += 6) {
        drawGlyph(view, x, top, glyphs[random() % glyphs.size()], {20, 20, 20});
      }
      x += 6;
    }
    if (panelLine) drawGlyph(view, 16 + int(random() % 4) * 6, top, glyphs[top % 64], {60, 60, 60});
  }
  // Painted after the text, which can reach into the button column and would otherwise show over
  // it.
  for (int i = 0; i < 6; ++i) {  // buttons
    fillRect(view, view.width - 130, 60 + i * 40, 110, 28, {70, 130, 200});
  }
}

}  // namespace

TBitmap MakeImage(ImageKind kind, int width, int height) {
  TBitmap image(width, height);
  const Bgr24View view = image.pixels();
  if (kind == ImageKind::Photo) {
    drawPhoto(view);
  } else {
    drawUi(view);
  }
  return image;
}

void WritePpm(const TBitmap& image, const std::string& fileName) {
  std::ofstream out(fileName, std::ios::binary);
  out << "P6\n" << image.width() << " " << image.height() << "\n255\n";
  std::vector<char> rgb(3 * std::size_t(image.width()));
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* p = image.row(y);
    for (int x = 0; x < image.width(); ++x) {
      rgb[3 * x] = char(p[3 * x + 2]);
      rgb[3 * x + 1] = char(p[3 * x + 1]);
      rgb[3 * x + 2] = char(p[3 * x]);
    }
    out.write(rgb.data(), std::streamsize(rgb.size()));
  }
  // A failed open leaves the stream in a failed state through all the writes above, so this one
  // test reports it too.
  if (!out) throw std::runtime_error("cannot write " + fileName);
}

TBitmap ReadPpm(const std::string& fileName) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(fileName.c_str(), "rb"),
                                                           std::fclose);
  int width = 0, height = 0, maxValue = 0;
  // The fgetc takes exactly one separator after 255. A trailing space in the format would also
  // swallow leading pixel bytes that happen to look like white space.
  if (!in || std::fscanf(in.get(), "P6 %d %d %d", &width, &height, &maxValue) != 3 ||
      maxValue != 255 || std::fgetc(in.get()) == EOF) {
    throw std::runtime_error("not a P6 file: " + fileName);
  }
  // Each row is read straight into the pixel store and turned to blue-green-red in place.
  TBitmap image(width, height);
  const Bgr24View view = image.pixels();
  const std::size_t rowBytes = 3 * std::size_t(width);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = view.row(y);
    if (std::fread(row, 1, rowBytes, in.get()) != rowBytes) {
      throw std::runtime_error("short file: " + fileName);
    }
    for (std::size_t i = 0; i < rowBytes; i += 3) std::swap(row[i], row[i + 2]);
  }
  return image;
}

}  // namespace morvane::bench
