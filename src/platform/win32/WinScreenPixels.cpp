#include "platform/win32/WinScreenPixels.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/DibCanvas.h"

namespace morvane {
namespace {

// The screen's device context, given back on every path.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

struct CursorShape {
  int width = 0;
  int height = 0;
  Point hotspot;
};

// A monochrome cursor keeps its AND and XOR masks one above the other in one bitmap.
std::optional<CursorShape> shapeOf(HCURSOR cursor) {
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return std::nullopt;
  BITMAP bitmap{};
  const bool colour = info.hbmColor != nullptr;
  const bool measured = GetObjectW(colour ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (!measured) return std::nullopt;
  return CursorShape{int(bitmap.bmWidth), int(colour ? bitmap.bmHeight : bitmap.bmHeight / 2),
                     {int(info.xHotspot), int(info.yHotspot)}};
}

bool drawOn(HCURSOR cursor, const CursorShape& shape, const DibCanvas& canvas, int background) {
  for (int y = 0; y < shape.height; ++y) std::memset(canvas.row(y), background, canvas.stride());
  return DrawIconEx(canvas.dc(), 0, 0, cursor, shape.width, shape.height, 0, nullptr, DI_NORMAL);
}

// The cursor drawn once on black and once on white tells each pixel's coverage: a pixel covering
// a fraction of its place shows that much less of the white. A pixel that inverts what lies
// below has no colour of its own; it is shown black, as it looks over most documents.
std::vector<std::uint32_t> premultipliedArgb(const DibCanvas& onBlack, const DibCanvas& onWhite) {
  std::vector<std::uint32_t> argb;
  argb.reserve(std::size_t(onBlack.width()) * std::size_t(onBlack.height()));
  for (int y = 0; y < onBlack.height(); ++y) {
    const std::uint8_t* black = onBlack.row(y);
    const std::uint8_t* white = onWhite.row(y);
    for (int x = 0; x < onBlack.width(); ++x, black += 4, white += 4) {
      int uncovered = 0;
      for (int c = 0; c < 3; ++c) uncovered = std::max(uncovered, white[c] - black[c]);
      const bool inverts = white[0] < black[0] && white[1] < black[1] && white[2] < black[2];
      const std::uint32_t alpha = inverts ? 255 : std::uint32_t(255 - uncovered);
      std::uint32_t pixel = alpha << 24;
      if (!inverts) {
        for (int c = 0; c < 3; ++c) pixel |= std::min<std::uint32_t>(black[c], alpha) << (8 * c);
      }
      argb.push_back(pixel);
    }
  }
  return argb;
}

std::optional<CursorImage> imageOf(HCURSOR cursor, Point position) {
  const std::optional<CursorShape> shape = shapeOf(cursor);
  if (!shape || shape->width <= 0 || shape->height <= 0) return std::nullopt;
  const DibCanvas onBlack(shape->width, shape->height, 32);
  const DibCanvas onWhite(shape->width, shape->height, 32);
  if (!drawOn(cursor, *shape, onBlack, 0x00) || !drawOn(cursor, *shape, onWhite, 0xFF)) {
    return std::nullopt;
  }
  return CursorImage{shape->width, shape->height, shape->hotspot, position,
                     premultipliedArgb(onBlack, onWhite)};
}

}  // namespace

bool WinScreenPixels::copyScreen(const Rect& area, const Bgr24View& target) {
  if (area.isEmpty()) return true;
  const ScreenDc screen;
  if (!screen.get()) return false;
  const DibCanvas canvas(area.width(), area.height(), 24);
  if (!BitBlt(canvas.dc(), 0, 0, area.width(), area.height(), screen.get(), area.left, area.top,
              SRCCOPY | CAPTUREBLT)) {
    return false;
  }
  GdiFlush();
  const std::size_t rowBytes = std::size_t(area.width()) * 3;
  for (int y = 0; y < area.height(); ++y) std::memcpy(target.row(y), canvas.row(y), rowBytes);
  return true;
}

// Another program's cursor cannot always be drawn by us; the standard arrow stands in for it.
std::optional<CursorImage> WinScreenPixels::currentCursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING) || !info.hCursor) {
    return std::nullopt;
  }
  const Point position{int(info.ptScreenPos.x), int(info.ptScreenPos.y)};
  if (auto image = imageOf(info.hCursor, position)) return image;
  return imageOf(LoadCursorW(nullptr, IDC_ARROW), position);
}

}  // namespace morvane
