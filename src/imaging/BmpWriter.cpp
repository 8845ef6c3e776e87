/*
 * Lays out a 24-bit bitmap file: headers and palette are built in one buffer, the pixel store
 * follows, and CaptureFile puts the result under its name on commit.
 */
#include "imaging/BmpWriter.h"

#include <algorithm>

#include "imaging/ByteOrder.h"
#include "imaging/CaptureFile.h"

namespace morvane {

namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::size_t kMaxPaletteEntries = 256;

std::span<const PaletteEntry> colourTable(const TBitmap& image) {
  if (!image.palette() || image.palette()->halftone) {
    return {};
  }
  const auto& entries = image.palette()->entries;
  // Entries past the 256th are dropped; a shorter palette is taken whole.
  return std::span(entries).first(std::min(entries.size(), kMaxPaletteEntries));
}

std::vector<std::uint8_t> headers(const TBitmap& picture, std::span<const PaletteEntry> table) {
  const auto imageSize = std::uint32_t(picture.pixelStore().size());
  // 54 bytes of headers plus 4 for each palette entry: 256 entries put the pixels at 1078, none at
  // 54.
  const auto pixelOffset = kHeadersSize + 4 * std::uint32_t(table.size());
  std::vector<std::uint8_t> out{'B', 'M'};
  AppendLe32(out, pixelOffset + imageSize);
  AppendLe32(out, 0);  // two reserved words
  AppendLe32(out, pixelOffset);
  AppendLe32(out, 40);
  AppendLe32(out, std::uint32_t(picture.width()));
  AppendLe32(out, std::uint32_t(picture.height()));  // positive: rows run bottom-up
  AppendLe16(out, 1);
  AppendLe16(out, 24);
  AppendLe32(out, 0);  // uncompressed
  AppendLe32(out, imageSize);
  AppendLe32(out, 0);
  AppendLe32(out, 0);
  AppendLe32(out, std::uint32_t(table.size()));
  AppendLe32(out, 0);
  for (const PaletteEntry& entry : table) {
    // Stored blue first and padded to 4 bytes, the entry size that pixelOffset counts on.
    out.insert(out.end(), {entry.blue, entry.green, entry.red, 0});
  }
  return out;
}

}  // namespace

void WriteBmp(const TBitmap& image, const std::string& fileName) {
  CaptureFile file(fileName);
  if (!image.isEmpty()) {
    const TBitmap picture = image.withPixelStore();
    file.write(headers(picture, colourTable(image)));
    file.write(picture.pixelStore());
  }
  // Reached for an empty image too, which is why that still leaves a file.
  file.commit();
}

}  // namespace morvane
