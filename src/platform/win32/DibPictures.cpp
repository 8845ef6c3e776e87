#include "platform/win32/DibPictures.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/DibCanvas.h"

namespace morvane {
namespace {

// Where the pixels start behind the header, or nothing when the header makes no sense.
std::optional<std::size_t> pixelOffset(const BITMAPINFOHEADER& header) {
  if (header.biBitCount == 0 || header.biBitCount > 32) return std::nullopt;
  std::size_t offset = header.biSize;
  // The three colour masks follow the basic header; later headers hold them inside.
  if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER)) {
    offset += 3 * sizeof(DWORD);
  }
  std::size_t colours = header.biClrUsed;
  if (colours == 0 && header.biBitCount <= 8) colours = std::size_t(1) << header.biBitCount;
  if (colours > 256 && header.biBitCount <= 8) return std::nullopt;
  return offset + colours * sizeof(RGBQUAD);
}

}  // namespace

std::optional<ClipboardImage> DecodePackedDib(std::span<const std::uint8_t> dib, int maxSide) {
  BITMAPINFOHEADER header;
  if (dib.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, dib.data(), sizeof header);
  if (header.biSize < sizeof header || header.biSize > dib.size()) return std::nullopt;
  if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) return std::nullopt;
  const LONG width = header.biWidth;
  const LONG height = header.biHeight < 0 ? -LONG(header.biHeight) : header.biHeight;
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return std::nullopt;
  const std::optional<std::size_t> offset = pixelOffset(header);
  const std::size_t stride = (std::size_t(width) * header.biBitCount + 31) / 32 * 4;
  if (!offset || *offset > dib.size() || stride * std::size_t(height) > dib.size() - *offset) {
    return std::nullopt;
  }
  // The system reads every kind of bitmap; the packed bytes are aligned as it wants them, being
  // copied out of the clipboard's own memory.
  const DibCanvas canvas(int(width), int(height), 24);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  if (!StretchDIBits(canvas.dc(), 0, 0, int(width), int(height), 0, 0, int(width), int(height),
                     dib.data() + *offset, info, DIB_RGB_COLORS, SRCCOPY)) {
    return std::nullopt;
  }
  GdiFlush();
  ClipboardImage image{int(width), int(height), {}};
  const std::size_t rowBytes = std::size_t(width) * 3;
  image.bgr.resize(rowBytes * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.bgr.data() + rowBytes * std::size_t(y), canvas.row(y), rowBytes);
  }
  return image;
}

}  // namespace morvane
