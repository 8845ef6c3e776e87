#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Clipboard.h"

namespace morvane {

// Decodes a PNG file held in memory straight into 24-bit blue-green-red pixels, top row first,
// rows packed: every colour type and bit depth, interlaced or not. Colour channels are kept as
// stored (no gamma applied), alpha and transparency are dropped, 16-bit channels are rounded to
// 8 bits. Empty when the bytes are no PNG, are damaged, or the picture is wider or higher than
// `maxSide` or larger than its pixel data can inflate to (both refused before anything is
// decoded).
std::optional<ClipboardImage> DecodePng(std::span<const std::uint8_t> file, int maxSide);

}  // namespace morvane
