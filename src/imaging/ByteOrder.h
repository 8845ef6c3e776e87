/*
 * Splits integers into bytes by shifting, so the result is the same whatever the processor's own
 * byte order.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace morvane {

// Appends integers to a file image in the byte order its format prescribes.

inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Only the low 16 bits are kept: 0x12345 is appended as 45 23.
  out.insert(out.end(), {std::uint8_t(value), std::uint8_t(value >> 8)});
}

inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.insert(out.end(), {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                         std::uint8_t(value >> 24)});
}

inline void AppendBe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.insert(out.end(), {std::uint8_t(value >> 8), std::uint8_t(value)});
}

inline void StoreBe32(std::uint8_t* at, std::uint32_t value) {
  at[0] = std::uint8_t(value >> 24);
  at[1] = std::uint8_t(value >> 16);
  at[2] = std::uint8_t(value >> 8);
  at[3] = std::uint8_t(value);
}

inline void AppendBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Grown first, so that StoreBe32 writes into existing bytes; 0x12345678 lands as 12 34 56 78.
  out.resize(out.size() + 4);
  StoreBe32(out.data() + out.size() - 4, value);
}

}  // namespace morvane
