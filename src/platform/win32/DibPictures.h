#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Clipboard.h"

namespace morvane {

// A device-independent bitmap as the clipboard holds it (header, colour masks and table, pixels;
// any header version, bottom-up or top-down, 1 to 32 bits per pixel, uncompressed or with colour
// masks) as 24-bit blue-green-red pixels; alpha is dropped. Empty when the bytes are shorter than
// their header says, the compression is another, or a side is longer than `maxSide`.
std::optional<ClipboardImage> DecodePackedDib(std::span<const std::uint8_t> dib, int maxSide);

}  // namespace morvane
