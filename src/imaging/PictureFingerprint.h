#pragma once

#include <cstdint>

#include "imaging/TBitmap.h"

namespace morvane {

// A picture's size and a hash of its pixels: enough to tell the same picture again from another
// without keeping a copy of it.
struct PictureFingerprint {
  int width = 0;
  int height = 0;
  std::uint64_t pixelHash = 0;
  friend bool operator==(const PictureFingerprint&, const PictureFingerprint&) = default;
};

PictureFingerprint FingerprintOf(const TBitmap& picture);

}  // namespace morvane
