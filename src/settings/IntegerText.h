#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane {

// A signed 32-bit integer written as decimal digits with an optional sign, or as "0x"/"0X"
// followed by hexadecimal digits up to 32 bits (taken as the 32-bit pattern, so 0xFFFFFFFF is -1).
// Anything else, including blanks and values out of range, is not an integer.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace morvane
