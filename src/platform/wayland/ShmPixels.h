#pragma once

#include <cstdint>

namespace morvane {

// Whether rows of the shared-memory pixel format `format` (a wl_shm format code) can be read.
bool CanConvertShmFormat(std::uint32_t format);

// Bytes one pixel of `format` takes; the format must be one CanConvertShmFormat accepts.
int ShmBytesPerPixel(std::uint32_t format);

// Converts `width` pixels of one row in `format` to 24-bit blue-green-red; 10-bit channels keep
// their 8 high bits, alpha is dropped. The format must be one CanConvertShmFormat accepts.
void ConvertShmRow(std::uint32_t format, const std::uint8_t* source, std::uint8_t* bgr, int width);

}  // namespace morvane
