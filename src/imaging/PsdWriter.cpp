#include "imaging/PsdWriter.h"

#include <algorithm>
#include <memory>

#include "imaging/ByteOrder.h"
#include "imaging/CaptureFile.h"
#include "imaging/CpuClones.h"

namespace morvane {

namespace {

constexpr std::uint64_t kHeaderSize = 40;
// Small enough for the three parts of a strip to stay in the processor's cache.
constexpr std::size_t kStripBytes = 128 * 1024;

std::vector<std::uint8_t> header(const TBitmap& image) {
  std::vector<std::uint8_t> out{'8', 'B', 'P', 'S'};
  AppendBe16(out, 1);  // version
  out.resize(out.size() + 6);
  AppendBe16(out, 3);  // channels
  AppendBe32(out, std::uint32_t(image.height()));
  AppendBe32(out, std::uint32_t(image.width()));
  AppendBe16(out, 8);  // bits per channel
  AppendBe16(out, 3);  // RGB
  AppendBe32(out, 0);  // colour mode data
  AppendBe32(out, 0);  // image resources
  AppendBe32(out, 0);  // layers and masks
  AppendBe16(out, 0);  // raw
  return out;
}

// Built for several instruction sets: a wide byte shuffle is what makes the split cheap.
MORVANE_CPU_CLONES void splitRow(const std::uint8_t* __restrict bgr, int width,
                                 std::uint8_t* __restrict red, std::uint8_t* __restrict green,
                                 std::uint8_t* __restrict blue) {
  for (int x = 0; x < width; ++x) {
    blue[x] = bgr[3 * x];
    green[x] = bgr[3 * x + 1];
    red[x] = bgr[3 * x + 2];
  }
}

// The planes are written a strip of rows at a time, each part at its place in its plane, so
// the image is read once and no plane-sized buffer is needed.
void writePlanes(CaptureFile& file, const TBitmap& image) {
  const auto width = std::size_t(image.width());
  const std::size_t planeSize = width * std::size_t(image.height());
  const int rowsPerStrip = int(std::max<std::size_t>(1, kStripBytes / width));
  const auto strip = std::make_unique_for_overwrite<std::uint8_t[]>(3 * rowsPerStrip * width);
  for (int top = 0; top < image.height(); top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, image.height() - top);
    const std::size_t partSize = std::size_t(rows) * width;
    std::uint8_t* red = strip.get();
    for (int y = 0; y < rows; ++y) {
      std::uint8_t* at = red + std::size_t(y) * width;
      splitRow(image.row(top + y), image.width(), at, at + partSize, at + 2 * partSize);
    }
    const std::uint64_t offset = kHeaderSize + std::size_t(top) * width;
    for (int plane = 0; plane < 3; ++plane) {
      file.writeAt(offset + plane * planeSize, std::span(red + plane * partSize, partSize));
    }
  }
}

}  // namespace

void WritePsd(TBitmap& image, const std::string& fileName) {
  image.setBitDepth(bd24Bit);
  CaptureFile file(fileName);
  file.write(header(image));
  if (!image.isEmpty()) {
    writePlanes(file, image);
  }
  file.commit();
}

}  // namespace morvane
