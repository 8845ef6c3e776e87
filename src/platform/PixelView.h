#pragma once

#include <cstddef>
#include <cstdint>

namespace morvane {

// A writable window onto 24-bit blue-green-red pixels. Row y starts at `rowZero + y * stride`;
// a bottom-up store passes its last row and a negative stride, so producers never care.
struct Bgr24View {
  std::uint8_t* rowZero = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;

  std::uint8_t* row(int y) const { return rowZero + y * stride; }
};

}  // namespace morvane
