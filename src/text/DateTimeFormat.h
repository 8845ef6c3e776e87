#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "text/CodePage.h"
#include "text/LocaleFormats.h"

namespace morvane {

// A formatted stamp never holds more bytes than this; the rest is cut off.
inline constexpr std::size_t kMaxStampBytes = 256;

// Formats `time` by a date-time pattern: runs of y m d e g h n s z t c, day names by aaa and
// aaaa, am/pm, a/p and ampm, the locale separators / and :, quoted text, and every other
// character as written. Letters are case-insensitive; an empty pattern means "c". Locale formats
// named by d, t and c elements are expanded one level deep.
std::string FormatDateTime(std::string_view pattern, const LocalDateTime& time,
                           const LocaleFormats& formats,
                           const CodePage& codePage = SystemCodePage());

}  // namespace morvane
