#include "imaging/ZlibStream.h"

#include <libdeflate.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace morvane {

namespace {

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

// The data is compressed as a whole rather than streamed: a compressor that sees the whole
// buffer at once is several times faster than a streaming one at the same level and still makes
// smaller streams, at the price of holding the input and the output in memory together.
std::vector<std::uint8_t> CompressToZlibStream(std::span<const std::uint8_t> data, int level) {
  const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
      libdeflate_alloc_compressor(level));
  if (!compressor) {
    throw std::bad_alloc();
  }
  std::vector<std::uint8_t> stream(libdeflate_zlib_compress_bound(compressor.get(), data.size()));
  const std::size_t size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(),
                                                    stream.data(), stream.size());
  if (size == 0) {
    throw std::logic_error("the compressed stream outgrew its bound");
  }
  stream.resize(size);
  return stream;
}

}  // namespace morvane
