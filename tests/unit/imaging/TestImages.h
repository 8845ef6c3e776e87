#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/TBitmap.h"

namespace morvane::test {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A pattern in which neighbouring pixels and the three channels all differ.
inline Rgb PatternAt(int x, int y) {
  return {std::uint8_t(x * 7 + y * 3), std::uint8_t(x * 5 + y * 11 + 1),
          std::uint8_t(x * 13 + y * 2 + 2)};
}

inline void SetPixel(const Bgr24View& view, int x, int y, Rgb c) {
  std::uint8_t* p = view.row(y) + 3 * x;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

inline Rgb PixelAt(const TBitmap& image, int x, int y) {
  const std::uint8_t* p = image.row(y) + 3 * x;
  return {p[2], p[1], p[0]};
}

// A bd24Bit image holding PatternAt.
inline TBitmap PatternImage(int width, int height) {
  TBitmap image(width, height);
  const Bgr24View view = image.pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixel(view, x, y, PatternAt(x, y));
  }
  return image;
}

// The same picture as a clipboard delivers it: bdDevice, screen-format copy only.
inline TBitmap PatternClipboardImage(int width, int height) {
  std::vector<std::uint8_t> bgr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = PatternAt(x, y);
      bgr.insert(bgr.end(), {c.b, c.g, c.r});
    }
  }
  return TBitmap::FromScreenFormat(width, height, std::move(bgr));
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Names of everything in the folder, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& fileName);

}  // namespace morvane::test
