#include "imaging/PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>

#include "imaging/ByteOrder.h"
#include "imaging/CaptureFile.h"
#include "imaging/ZlibStream.h"

namespace morvane {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::size_t kIdatSize = 65535;
constexpr std::uint8_t kSubFilter = 1;

// Writes chunks to the file; the chunk's data is built in place between its length and type
// in front and its CRC behind, so each chunk goes out in one write.
class ChunkWriter {
 public:
  explicit ChunkWriter(CaptureFile& file) : file_(file), buffer_(8 + kIdatSize + 4) {}

  std::uint8_t* data() { return buffer_.data() + 8; }

  void write(const char (&type)[5], std::size_t size) {
    StoreBe32(buffer_.data(), std::uint32_t(size));
    std::copy(type, type + 4, buffer_.data() + 4);
    StoreBe32(data() + size, libdeflate_crc32(0, buffer_.data() + 4, size + 4));
    file_.write(std::span(buffer_).first(size + 12));
  }

 private:
  CaptureFile& file_;
  std::vector<std::uint8_t> buffer_;
};

void writeHeader(ChunkWriter& chunks, const TBitmap& image) {
  std::uint8_t* d = chunks.data();
  StoreBe32(d, std::uint32_t(image.width()));
  StoreBe32(d + 4, std::uint32_t(image.height()));
  const std::uint8_t rest[] = {8, 2, 0, 0,
                               0};  // 8 bits, truecolour, deflate, filter 0, no interlace
  std::copy(std::begin(rest), std::end(rest), d + 8);
  chunks.write("IHDR", 13);
}

// Row y as red-green-blue, each byte minus the same byte of the pixel to its left.
void subFilterRow(const std::uint8_t* bgr, int width, std::uint8_t* out) {
  *out++ = kSubFilter;
  std::uint8_t left[3] = {0, 0, 0};
  for (int x = 0; x < width; ++x, bgr += 3, out += 3) {
    const std::uint8_t r = bgr[2], g = bgr[1], b = bgr[0];
    out[0] = std::uint8_t(r - left[0]);
    out[1] = std::uint8_t(g - left[1]);
    out[2] = std::uint8_t(b - left[2]);
    left[0] = r;
    left[1] = g;
    left[2] = b;
  }
}

// The Sub-filtered rows of the whole picture, top row first: the input of the zlib stream.
std::vector<std::uint8_t> filteredRows(const TBitmap& picture) {
  const std::size_t rowSize = 1 + 3 * std::size_t(picture.width());
  std::vector<std::uint8_t> filtered(rowSize * std::size_t(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    subFilterRow(picture.row(y), picture.width(), filtered.data() + rowSize * std::size_t(y));
  }
  return filtered;
}

// Full IDAT chunks of kIdatSize bytes, then the rest; no IDAT is ever empty.
void writeIdat(ChunkWriter& chunks, std::span<const std::uint8_t> stream) {
  while (!stream.empty()) {
    const std::size_t size = std::min(stream.size(), kIdatSize);
    std::copy_n(stream.begin(), size, chunks.data());
    chunks.write("IDAT", size);
    stream = stream.subspan(size);
  }
}

}  // namespace

void WritePng(const TBitmap& image, const std::string& fileName, int level) {
  CaptureFile file(fileName);
  if (!image.isEmpty()) {
    const TBitmap picture = image.withPixelStore();
    file.write(kSignature);
    ChunkWriter chunks(file);
    writeHeader(chunks, picture);
    const std::vector<std::uint8_t> filtered = filteredRows(picture);
    writeIdat(chunks, CompressToZlibStream(filtered, std::clamp(level, 0, 9),
                                           PiecesWorthCompressing(filtered.size())));
    chunks.write("IEND", 0);
  }
  file.commit();
}

}  // namespace morvane
