#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Clipboard.h"
#include "platform/png/PngChunks.h"

namespace morvane {

// Screenshots come as 8-bit RGB or RGBA PNG files without interlacing. Those are decoded here,
// faster than libpng does: the pixel data is inflated whole by libdeflate and each row is
// unfiltered in place and written out as blue-green-red. Empty for any other kind of PNG, for a
// picture wider or higher than `maxSide` or too large to inflate whole, and for data this way
// cannot take (a damaged chunk, a stream that does not give exactly the rows); the caller's general
// decoder judges those. The signature must have been checked.
std::optional<ClipboardImage> DecodeTruecolourPng(std::span<const std::uint8_t> file, int maxSide);

}  // namespace morvane
