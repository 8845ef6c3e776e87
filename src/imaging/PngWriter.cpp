#include "imaging/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

#include "imaging/ByteOrder.h"
#include "imaging/CaptureFile.h"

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
    StoreBe32(data() + size, std::uint32_t(crc32(0, buffer_.data() + 4, uInt(size + 4))));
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

// One deflate stream whose output fills IDAT chunks of exactly kIdatSize bytes.
class IdatStream {
 public:
  IdatStream(ChunkWriter& chunks, int level) : chunks_(chunks) {
    if (deflateInit(&z_, std::clamp(level, 0, 9)) != Z_OK) {
      throw std::bad_alloc();
    }
    resetOutput();
  }
  ~IdatStream() { deflateEnd(&z_); }
  IdatStream(const IdatStream&) = delete;
  IdatStream& operator=(const IdatStream&) = delete;

  void feed(std::span<std::uint8_t> bytes) {
    z_.next_in = bytes.data();
    z_.avail_in = uInt(bytes.size());
    while (z_.avail_in > 0) {
      deflate(&z_, Z_NO_FLUSH);
      flushFullChunk();
    }
  }

  void finish() {
    for (int result = deflate(&z_, Z_FINISH); result != Z_STREAM_END;
         result = deflate(&z_, Z_FINISH)) {
      if (result != Z_OK) {
        throw std::logic_error("deflate refused to finish the stream");
      }
      flushFullChunk();
    }
    // A stream that ended on a chunk boundary has already gone out whole; no IDAT is empty.
    if (const std::size_t rest = kIdatSize - z_.avail_out; rest > 0) {
      chunks_.write("IDAT", rest);
    }
  }

 private:
  void resetOutput() {
    z_.next_out = chunks_.data();
    z_.avail_out = uInt(kIdatSize);
  }

  void flushFullChunk() {
    if (z_.avail_out == 0) {
      chunks_.write("IDAT", kIdatSize);
      resetOutput();
    }
  }

  ChunkWriter& chunks_;
  z_stream z_{};
};

}  // namespace

void WritePng(const TBitmap& image, const std::string& fileName, int level) {
  CaptureFile file(fileName);
  if (!image.isEmpty()) {
    const TBitmap picture = image.withPixelStore();
    file.write(kSignature);
    ChunkWriter chunks(file);
    writeHeader(chunks, picture);
    std::vector<std::uint8_t> filtered(1 + 3 * std::size_t(picture.width()));
    IdatStream idat(chunks, level);
    for (int y = 0; y < picture.height(); ++y) {
      subFilterRow(picture.row(y), picture.width(), filtered.data());
      idat.feed(filtered);
    }
    idat.finish();
    chunks.write("IEND", 0);
  }
  file.commit();
}

}  // namespace morvane
