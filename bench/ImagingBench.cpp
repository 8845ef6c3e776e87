// Times the image steps and writers on screen-sized pictures of two kinds, beside the
// yardsticks they are held to: PlainWrite (a memcpy of the same bytes and a write) for the
// uncompressed BMP and PSD writers, libpng's default encoder for PNG and libjpeg-turbo's own
// settings for JPEG. Every writing case creates, writes and deletes its file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "BenchImages.h"
#include "ReferenceEncoders.h"
#include "imaging/ColourDepth.h"
#include "imaging/SaveCapture.h"
#include "imaging/Sepia.h"

namespace morvane::bench {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1920, 1080}, {3840, 2160}};

// Arguments of every case: size index, image kind, then the case's own value.
const TBitmap& image(const benchmark::State& state) {
  static std::map<std::pair<long, long>, TBitmap> cache;
  const auto key = std::pair(state.range(0), state.range(1));
  auto found = cache.find(key);
  if (found == cache.end()) {
    const Size size = kSizes[key.first];
    found = cache.emplace(key, MakeImage(ImageKind(key.second), size.width, size.height)).first;
  }
  return found->second;
}

void label(benchmark::State& state) {
  const Size size = kSizes[state.range(0)];
  state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) +
                 (state.range(1) == 0 ? " photo" : " ui"));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * size.width * size.height * 3);
}

std::string outputName() {
  return (std::filesystem::temp_directory_path() / ("morvane-bench-" + std::to_string(getpid())))
      .string();
}

void saveAndDelete(benchmark::State& state, const SaveOptions& options, bool convert) {
  const std::string name = outputName();
  for (auto _ : state) {
    TBitmap capture = image(state);
    if (convert) {
      NormalizeBitDepth(capture);
      ConvertToTrueColor(capture);
    }
    SaveCapture(capture, name, options);
    std::filesystem::remove(name);
  }
  label(state);
}

SaveOptions options(int format, int quality = 85, bool progressive = false, int level = 6) {
  SaveOptions o;
  o.graphicFileFormat = format;
  o.jpeg = {quality, progressive};
  o.pngCompLevel = level;
  return o;
}

void BM_ApplySepia(benchmark::State& state) {
  TBitmap capture = image(state);
  for (auto _ : state) {
    ApplySepia(capture);
    benchmark::ClobberMemory();
  }
  label(state);
}

void BM_PlainWrite(benchmark::State& state) {
  const TBitmap& picture = image(state);
  const std::size_t size = 54 + picture.pixelStore().size();
  const std::string name = outputName();
  for (auto _ : state) {
    const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::memset(bytes.get(), 0, 54);
    std::memcpy(bytes.get() + 54, picture.pixelStore().data(), picture.pixelStore().size());
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(write(fd, bytes.get(), size));
    close(fd);
    std::filesystem::remove(name);
  }
  label(state);
}

void BM_WriteBmp(benchmark::State& state) {
  saveAndDelete(state, options(kBmpFormat), false);
}
void BM_WritePsd(benchmark::State& state) {
  saveAndDelete(state, options(kPsdFormat), false);
}
void BM_WritePng(benchmark::State& state) {
  saveAndDelete(state, options(kPngFormat, 85, false, int(state.range(2))), false);
}
void BM_WriteJpeg(benchmark::State& state) {
  saveAndDelete(state, options(kJpegFormat, 85, state.range(2) != 0), false);
}
// A clipboard-style picture through the colour-depth steps and the writer of range(2).
void BM_ConvertAndEncode(benchmark::State& state) {
  saveAndDelete(state, options(int(state.range(2))), true);
}

// Arguments: size, kind, zlib level.
void BM_Libpng(benchmark::State& state) {
  const std::string name = outputName();
  for (auto _ : state) {
    EncodeWithLibpng(image(state), int(state.range(2)), name);
    std::filesystem::remove(name);
  }
  label(state);
}

// Arguments: size, kind, 1 for the floating-point DCT.
void BM_LibjpegTurbo(benchmark::State& state) {
  const std::string name = outputName();
  for (auto _ : state) {
    EncodeWithLibjpegTurbo(image(state), 85, state.range(2) != 0, name);
    std::filesystem::remove(name);
  }
  label(state);
}

void sizesAndKinds(benchmark::internal::Benchmark* b, std::vector<long> values) {
  for (long size : {0, 1}) {
    for (long kind : {0, 1}) {
      for (long value : values) b->Args({size, kind, value});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ApplySepia)->Apply([](auto* b) { sizesAndKinds(b, {0}); });
BENCHMARK(BM_PlainWrite)->Apply([](auto* b) { sizesAndKinds(b, {0}); });
BENCHMARK(BM_WriteBmp)->Apply([](auto* b) { sizesAndKinds(b, {0}); });
BENCHMARK(BM_WritePsd)->Apply([](auto* b) { sizesAndKinds(b, {0}); });
BENCHMARK(BM_WritePng)->Apply([](auto* b) { sizesAndKinds(b, {1, 6, 9}); });
BENCHMARK(BM_WriteJpeg)->Apply([](auto* b) { sizesAndKinds(b, {0, 1}); });
BENCHMARK(BM_Libpng)->Apply([](auto* b) { sizesAndKinds(b, {1, 6, 9}); });
BENCHMARK(BM_LibjpegTurbo)->Apply([](auto* b) { sizesAndKinds(b, {0, 1}); });
BENCHMARK(BM_ConvertAndEncode)->Apply([](auto* b) {
  sizesAndKinds(b, {kBmpFormat, kJpegFormat, kPngFormat, kPsdFormat});
});

}  // namespace
}  // namespace morvane::bench
