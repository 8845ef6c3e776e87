#include "imaging/Sepia.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace morvane {

namespace {

using Curve = std::array<std::uint8_t, 256>;

// 255 x (y / 255)^exponent, rounded; evaluated in extended precision, where no value lies
// close enough to a half for the rounding to depend on the precision used.
Curve powerCurve(long double exponent) {
  Curve curve{};
  for (int y = 1; y < 256; ++y) {
    const long double base = y / 255.0L;
    curve[y] = std::uint8_t(std::lround(255.0L * std::exp(exponent * std::log(base))));
  }
  return curve;
}

struct SepiaCurves {
  Curve blue = powerCurve(4.0L / 3.0L);
  Curve red = powerCurve(3.0L / 4.0L);
};

const SepiaCurves& Curves() {
  static const SepiaCurves curves;
  return curves;
}

}  // namespace

void ApplySepia(TBitmap& image) {
  if (image.isEmpty()) {
    return;
  }
  const SepiaCurves& curves = Curves();
  const Bgr24View view = image.pixels();
  for (int y = 0; y < view.height; ++y) {
    std::uint8_t* p = view.row(y);
    for (const std::uint8_t* end = p + 3 * std::ptrdiff_t(view.width); p != end; p += 3) {
      const unsigned luma = (77u * p[2] + 150u * p[1] + 29u * p[0] + 128u) >> 8;
      p[0] = curves.blue[luma];
      p[1] = std::uint8_t(luma);
      p[2] = curves.red[luma];
    }
  }
}

}  // namespace morvane
