#include "imaging/PsdWriter.h"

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

// Splits the blue-green-red pixels into the red, green and blue planes in one pass.
void appendPlanes(const TBitmap& image, std::vector<std::uint8_t>& out) {
  const std::size_t planeSize = std::size_t(image.width()) * std::size_t(image.height());
  const std::size_t start = out.size();
  out.resize(start + 3 * planeSize);
  std::uint8_t* red = out.data() + start;
  std::uint8_t* green = red + planeSize;
  std::uint8_t* blue = green + planeSize;
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* p = image.row(y);
    for (int x = 0; x < image.width(); ++x, p += 3) {
      *blue++ = p[0];
      *green++ = p[1];
      *red++ = p[2];
    }
  }
}

}  // namespace

void WritePsd(TBitmap& image, const std::string& fileName) {
  image.setBitDepth(bd24Bit);
  std::vector<std::uint8_t> file = header(image);
  if (!image.isEmpty()) {
    appendPlanes(image, file);
  }
  WriteCaptureFile(fileName, file);
}

}  // namespace morvane
