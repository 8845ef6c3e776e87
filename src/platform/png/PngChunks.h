#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace morvane {

constexpr std::size_t kPngSignatureSize = 8;

inline std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Calls `use(type, data, length)` for each chunk after the signature up to IEND or the end of
// the file, whichever comes first; a chunk cut short ends the walk.
template <typename Use>
void ForEachChunk(std::span<const std::uint8_t> file, Use use) {
  for (std::size_t at = kPngSignatureSize; at + 12 <= file.size();) {
    const std::uint32_t length = Be32(&file[at]);
    if (length > file.size() - at - 12) return;
    const std::uint8_t* type = &file[at + 4];
    if (std::memcmp(type, "IEND", 4) == 0) return;
    use(type, type + 4, length);
    at += 12 + std::size_t{length};
  }
}

// The fields of the header chunk, which must come first.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  bool plain = false;  // standard compression and filtering, no interlacing

  // Bits of pixel data the picture holds at the least, whatever its layout.
  std::uint64_t pixelBits() const {
    constexpr int kChannelsOfType[] = {1, 0, 3, 1, 2, 0, 4};
    const int channels = colourType >= 0 && colourType <= 6 ? kChannelsOfType[colourType] : 0;
    return std::uint64_t{width} * height * static_cast<std::uint64_t>(channels * bitDepth);
  }
};

inline std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> file) {
  constexpr std::size_t kHeaderChunkSize = 8 + 13 + 4;
  if (file.size() < kPngSignatureSize + kHeaderChunkSize) return std::nullopt;
  const std::uint8_t* chunk = file.data() + kPngSignatureSize;
  const std::uint8_t* fields = chunk + 8;
  if (Be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
  return PngHeader{Be32(fields), Be32(fields + 4), fields[8], fields[9],
                   fields[10] == 0 && fields[11] == 0 && fields[12] == 0};
}

inline bool IsPixelData(const std::uint8_t* type) {
  return std::memcmp(type, "IDAT", 4) == 0;
}

// The bytes of the compressed pixel data: the IDAT chunks together.
inline std::size_t CompressedPixelBytes(std::span<const std::uint8_t> file) {
  std::size_t size = 0;
  ForEachChunk(file, [&](const std::uint8_t* type, const std::uint8_t*, std::uint32_t length) {
    if (IsPixelData(type)) size += length;
  });
  return size;
}

// Deflate makes at most 1032 bytes of one (a 258-byte match in two bits), so a picture whose
// header claims more pixels than its data can hold is refused before memory is reserved for it.
inline bool MayInflateTo(std::size_t compressed, std::size_t inflated) {
  constexpr std::size_t kMostBytesPerByte = 1032;
  return inflated / kMostBytesPerByte <= compressed;
}

}  // namespace morvane
