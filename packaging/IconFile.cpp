#include "IconFile.h"

#include <QBuffer>

namespace {

void put16(QByteArray& out, int value) {
  out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void put32(QByteArray& out, qint64 value) {
  put16(out, int(value & 0xFFFF));
  put16(out, int((value >> 16) & 0xFFFF));
}

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A bitmap twice as high as the picture: the colours bottom-up with their alpha, then the mask
// that marks the fully transparent pixels for systems that draw without alpha.
QByteArray bitmap(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width();
  const int height = image.height();
  QByteArray out;
  put32(out, 40);
  put32(out, width);
  put32(out, 2 * height);
  put16(out, 1);
  put16(out, 32);
  out.append(QByteArray(24, '\0'));
  for (int y = height - 1; y >= 0; --y) {
    // ARGB32 lies in memory as blue, green, red, alpha: the bitmap's own order.
    out.append(reinterpret_cast<const char*>(image.constScanLine(y)), width * 4);
  }
  const int maskRowBytes = (width + 31) / 32 * 4;
  for (int y = height - 1; y >= 0; --y) {
    QByteArray row(maskRowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(image.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(row);
  }
  return out;
}

}  // namespace

QByteArray IconFile(const std::vector<QImage>& images) {
  std::vector<QByteArray> entries;
  for (const QImage& image : images) {
    entries.push_back(image.width() >= 256 ? png(image) : bitmap(image));
  }
  QByteArray out;
  put16(out, 0);
  put16(out, 1);  // an icon, not a cursor
  put16(out, int(images.size()));
  qint64 offset = 6 + 16 * qint64(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int side = images[i].width();
    out.append(char(side >= 256 ? 0 : side)).append(char(side >= 256 ? 0 : side));  // 0 is 256
    out.append(char(0)).append(char(0));
    put16(out, 1);
    put16(out, 32);
    put32(out, entries[i].size());
    put32(out, offset);
    offset += entries[i].size();
  }
  for (const QByteArray& entry : entries) out.append(entry);
  return out;
}
