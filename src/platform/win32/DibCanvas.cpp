/*
 * Pairs a memory device context with a DIB section selected into it, so that GDI drawing lands in
 * pixels row() can reach.
 */
#include "platform/win32/DibCanvas.h"

#include <stdexcept>

namespace morvane {

// Rows round up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which gives 4 units or 16
// bytes.
DibCanvas::DibCanvas(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), stride_((width * bitsPerPixel + 31) / 32 * 4) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, so row(0) is the top one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = WORD(bitsPerPixel);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = dc_ ? CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!bitmap_) {
    if (dc_) DeleteDC(dc_);
    throw std::runtime_error("画像のためのメモリが足りません");
  }
  pixels_ = static_cast<std::uint8_t*>(bits);
  previous_ = SelectObject(dc_, bitmap_);
}

DibCanvas::~DibCanvas() {
  // A bitmap still selected into a device context cannot be deleted, so the earlier one goes back
  // first.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

}  // namespace morvane
