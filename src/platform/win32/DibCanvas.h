#pragma once

#include <windows.h>

#include <cstdint>

namespace morvane {

// A device context drawing into pixels of our own: a top-down DIB section of 24 (blue, green,
// red) or 32 (blue, green, red, unused) bits per pixel, rows padded to four bytes.
class DibCanvas {
 public:
  // Throws std::runtime_error when the system has no memory for it.
  DibCanvas(int width, int height, int bitsPerPixel);
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  std::uint8_t* row(int y) const { return pixels_ + std::ptrdiff_t(y) * stride_; }

 private:
  int width_;
  int height_;
  int stride_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint8_t* pixels_ = nullptr;
};

}  // namespace morvane
