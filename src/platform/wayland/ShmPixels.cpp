/*
 * Converts rows of several wl_shm formats to blue, green, red bytes. layoutOf reduces the format
 * codes to a few layouts, and the other functions decide by that layout alone. A new format
 * therefore needs an entry there, plus a conversion case and a pixel size if its layout is new.
 */
#include "platform/wayland/ShmPixels.h"

#include <wayland-client-protocol.h>

#include <cstring>

namespace morvane {
namespace {

// Little-endian words, channels as the format's name orders them from the high bits down.
enum class Layout { Bgrx8, Rgbx8, Bgr8, Rgb8, Rgb10, Bgr10, None };

// Formats with alpha share the layout of those without, as the top bits are ignored. The 8-bit
// layouts are named by byte order in memory: XRGB8888 stores blue first, hence Bgrx8. The 10-bit
// ones are named from the word's high bits down.
Layout layoutOf(std::uint32_t format) {
  switch (format) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
      return Layout::Bgrx8;
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
      return Layout::Rgbx8;
    case WL_SHM_FORMAT_RGB888:
      return Layout::Bgr8;
    case WL_SHM_FORMAT_BGR888:
      return Layout::Rgb8;
    case WL_SHM_FORMAT_XRGB2101010:
    case WL_SHM_FORMAT_ARGB2101010:
      return Layout::Rgb10;
    case WL_SHM_FORMAT_XBGR2101010:
    case WL_SHM_FORMAT_ABGR2101010:
      return Layout::Bgr10;
    default:
      return Layout::None;
  }
}

// Assembling single bytes works at any alignment and on any host byte order: 01 02 03 04 gives
// 0x04030201.
std::uint32_t wordAt(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

bool CanConvertShmFormat(std::uint32_t format) {
  return layoutOf(format) != Layout::None;
}

int ShmBytesPerPixel(std::uint32_t format) {
  const Layout layout = layoutOf(format);
  return layout == Layout::Bgr8 || layout == Layout::Rgb8 ? 3 : 4;
}

void ConvertShmRow(std::uint32_t format, const std::uint8_t* source, std::uint8_t* bgr, int width) {
  const Layout layout = layoutOf(format);
  if (layout == Layout::Bgr8) {
    std::memcpy(bgr, source, static_cast<std::size_t>(width) * 3);
    return;
  }
  for (int x = 0; x < width; ++x, bgr += 3) {
    switch (layout) {
      case Layout::Bgrx8:
        bgr[0] = source[0], bgr[1] = source[1], bgr[2] = source[2];
        source += 4;
        break;
      case Layout::Rgbx8:
        bgr[0] = source[2], bgr[1] = source[1], bgr[2] = source[0];
        source += 4;
        break;
      case Layout::Rgb8:
        bgr[0] = source[2], bgr[1] = source[1], bgr[2] = source[0];
        source += 3;
        break;
      case Layout::Rgb10:
      case Layout::Bgr10: {
        const std::uint32_t word = wordAt(source);
        // The channels start at bits 0, 10 and 20, so shifting 2 further drops each one's two
        // lowest bits. The cast cuts off what lies above: a channel of 1023 becomes 255 and 512
        // becomes 128.
        const auto low = static_cast<std::uint8_t>(word >> 2);
        const auto middle = static_cast<std::uint8_t>(word >> 12);
        const auto high = static_cast<std::uint8_t>(word >> 22);
        bgr[0] = layout == Layout::Rgb10 ? low : high;
        bgr[1] = middle;
        bgr[2] = layout == Layout::Rgb10 ? high : low;
        source += 4;
        break;
      }
      // Bgr8 has already returned above; None writes nothing to the row.
      case Layout::Bgr8:
      case Layout::None:
        break;
    }
  }
}

}  // namespace morvane
