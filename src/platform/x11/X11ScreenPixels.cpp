#include "platform/x11/X11ScreenPixels.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/x11/X11PrimaryMonitor.h"

namespace morvane {

namespace {

bool isInside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// 8 bits of a channel from a pixel value and the visual's mask for that channel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long bits = mask >> shift;
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / bits);
}

// The common layout of a 24-bit screen: 4 bytes per pixel, blue first.
bool isLittleEndianXrgb(const XImage& image) {
  return std::endian::native == std::endian::little && image.bits_per_pixel == 32 &&
         image.byte_order == LSBFirst && image.red_mask == 0xff0000 && image.green_mask == 0xff00 &&
         image.blue_mask == 0xff;
}

// Packs four pixels of 4 bytes into 12 bytes with two 64-bit loads and three stores; the few
// pixels left at the row's end go one by one.
void copyXrgbRow(const std::uint8_t* from, std::uint8_t* to, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4, from += 16, to += 12) {
    std::uint64_t first, second;  // pixels 0 and 1, pixels 2 and 3
    std::memcpy(&first, from, 8);
    std::memcpy(&second, from + 8, 8);
    const std::uint64_t low = (first & 0xffffff) | ((first >> 8) & 0xffffff000000) | (second << 48);
    const std::uint32_t high =
        static_cast<std::uint32_t>(((second >> 16) & 0xff) | ((second >> 24) & 0xffffff00));
    std::memcpy(to, &low, 8);
    std::memcpy(to + 8, &high, 4);
  }
  for (; x < width; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
}

void copyToBgr24(XImage& image, const Bgr24View& target) {
  if (isLittleEndianXrgb(image)) {
    for (int y = 0; y < target.height; ++y) {
      const auto* from = reinterpret_cast<const std::uint8_t*>(
          image.data + std::ptrdiff_t(y) * image.bytes_per_line);
      copyXrgbRow(from, target.row(y), target.width);
    }
    return;
  }
  for (int y = 0; y < target.height; ++y) {
    std::uint8_t* to = target.row(y);
    for (int x = 0; x < target.width; ++x) {
      const unsigned long pixel = XGetPixel(&image, x, y);
      to[3 * x] = channel(pixel, image.blue_mask);
      to[3 * x + 1] = channel(pixel, image.green_mask);
      to[3 * x + 2] = channel(pixel, image.red_mask);
    }
  }
}

}  // namespace

X11ScreenPixels::X11ScreenPixels(X11Display& display, Transport transport)
    : display_(display.get()),
      hasCursorImages_(false),
      useSharedMemory_(transport == Transport::SharedMemory),
      shared_(display.get()) {
  int eventBase = 0, errorBase = 0;
  hasCursorImages_ = XFixesQueryExtension(display_, &eventBase, &errorBase);
}

bool X11ScreenPixels::copyScreen(const Rect& area, const Bgr24View& target) {
  if (area.width() != target.width || area.height() != target.height || area.isEmpty()) {
    return false;
  }
  const Rect monitor = PrimaryMonitorOnRoot(display_);
  const Rect onRoot{area.left + monitor.left, area.top + monitor.top, area.right + monitor.left,
                    area.bottom + monitor.top};
  // The server refuses any part outside the root window, so such a request is never sent.
  if (!isInside(onRoot, RootWindowRect(display_))) return false;
  if (useSharedMemory_ && shared_.usable()) {
    if (XImage* image = shared_.grab(onRoot)) {
      copyToBgr24(*image, target);
      return true;
    }
  }
  return copyThroughSocket(onRoot, target);
}

bool X11ScreenPixels::copyThroughSocket(const Rect& onRoot, const Bgr24View& target) {
  ScopedXErrorTrap trap(display_);
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), onRoot.left, onRoot.top,
                            static_cast<unsigned>(onRoot.width()),
                            static_cast<unsigned>(onRoot.height()), AllPlanes, ZPixmap);
  if (!image) return false;
  copyToBgr24(*image, target);
  XDestroyImage(image);
  return true;
}

std::optional<CursorImage> X11ScreenPixels::currentCursor() {
  if (!hasCursorImages_) return std::nullopt;
  // The request names no resource that could vanish, so it cannot fail and needs no error
  // trap, whose two round trips would cost more than the request itself.
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return std::nullopt;
  const Rect monitor = PrimaryMonitorOnRoot(display_);
  CursorImage cursor;
  cursor.width = image->width;
  cursor.height = image->height;
  cursor.hotspot = {image->xhot, image->yhot};
  cursor.position = {image->x - monitor.left, image->y - monitor.top};
  // Each pixel arrives in an unsigned long, of which only the low 32 bits carry ARGB.
  const std::size_t count = std::size_t(image->width) * std::size_t(image->height);
  cursor.argb.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    cursor.argb.push_back(static_cast<std::uint32_t>(image->pixels[i]));
  }
  XFree(image);
  return cursor;
}

}  // namespace morvane
