#include "imaging/PsdWriter.h"

#include <memory>

#include "imaging/ByteOrder.h"
#include "imaging/CaptureFile.h"

namespace morvane {

namespace {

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
__attribute__((target_clones("avx2", "ssse3", "default"))) void splitRow(
    const std::uint8_t* __restrict bgr, int width, std::uint8_t* __restrict red,
    std::uint8_t* __restrict green, std::uint8_t* __restrict blue) {
  for (int x = 0; x < width; ++x) {
    blue[x] = bgr[3 * x];
    green[x] = bgr[3 * x + 1];
    red[x] = bgr[3 * x + 2];
  }
}

// The red, green and blue planes, filled in one pass over the blue-green-red pixels. The
// buffer is left uninitialised, since every byte of it is written.
std::unique_ptr<std::uint8_t[]> planes(const TBitmap& image, std::size_t planeSize) {
  auto out = std::make_unique_for_overwrite<std::uint8_t[]>(3 * planeSize);
  const auto width = std::size_t(image.width());
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* red = out.get() + std::size_t(y) * width;
    splitRow(image.row(y), image.width(), red, red + planeSize, red + 2 * planeSize);
  }
  return out;
}

}  // namespace

void WritePsd(TBitmap& image, const std::string& fileName) {
  image.setBitDepth(bd24Bit);
  const std::size_t planeSize = std::size_t(image.width()) * std::size_t(image.height());
  CaptureFile file(fileName);
  file.write(header(image));
  if (planeSize > 0) {
    file.write(std::span(planes(image, planeSize).get(), 3 * planeSize));
  }
  file.commit();
}

}  // namespace morvane
