#pragma once

#include <png.h>

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// Decodes a PNG while its bytes arrive (a picture another process encodes into a pipe) and writes
// the part of it at `area` into `target` row by row, as the colours show over black: the
// decoding hides behind the writer's encoding instead of starting after its last byte. Takes
// every colour type and bit depth; interlaced pictures, which give no row whole before the last
// pass, are refused.
class ArrivingPng {
 public:
  // `area` in the picture's pixels; `target` has its size.
  ArrivingPng(const Rect& area, const Bgr24View& target);
  ~ArrivingPng();
  ArrivingPng(const ArrivingPng&) = delete;
  ArrivingPng& operator=(const ArrivingPng&) = delete;

  // Where the next bytes read go; empty once the picture was refused or its area is written.
  std::span<char> space();
  // `count` bytes were read into space().
  void received(std::size_t count);
  // At the end of the data: whether the target holds the whole area.
  bool finish() const { return !failed_ && rowsWritten_ == area_.height(); }

 private:
  static void onHeader(png_structp png, png_infop info);
  static void onRow(png_structp png, png_bytep row, png_uint_32 number, int pass);
  bool feed(std::size_t count);
  void writeRow(const std::uint8_t* bgra, int y);

  Rect area_;
  Bgr24View target_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::vector<char> buffer_;
  bool failed_ = false;
  int rowsWritten_ = 0;
};

}  // namespace morvane
