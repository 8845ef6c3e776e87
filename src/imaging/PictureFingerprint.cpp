#include "imaging/PictureFingerprint.h"

#include <functional>
#include <string_view>

namespace morvane {

PictureFingerprint FingerprintOf(const TBitmap& picture) {
  PictureFingerprint fingerprint{picture.width(), picture.height(), 0};
  const std::size_t rowBytes = std::size_t(picture.width()) * 3;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const char*>(picture.pictureRow(y));
    const std::uint64_t rowHash = std::hash<std::string_view>{}({row, rowBytes});
    // Order matters: the same rows in another order are another picture.
    fingerprint.pixelHash = (fingerprint.pixelHash ^ rowHash) * 0x100000001B3u;
  }
  return fingerprint;
}

}  // namespace morvane
