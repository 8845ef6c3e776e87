#include <windows.h>

#include "text/CodePage.h"
#include "text/SystemLocale.h"

namespace morvane {

// Shift-JIS on a Japanese system. Elsewhere the UTF-8 rules serve, where a byte that starts no
// valid sequence counts as a character of its own.
const CodePage& SystemCodePage() {
  static const CodePage& codePage = GetACP() == 932 ? ShiftJisCodePage() : Utf8CodePage();
  return codePage;
}

char32_t SystemLowerCase(char32_t code) {
  wchar_t units[2];
  int length = 1;
  if (code >= 0x10000) {
    units[0] = wchar_t(0xD800 + ((code - 0x10000) >> 10));
    units[1] = wchar_t(0xDC00 + ((code - 0x10000) & 0x3FF));
    length = 2;
  } else {
    units[0] = wchar_t(code);
  }
  wchar_t lower[2];
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units, length, lower, 2, nullptr,
                    nullptr, 0) != length) {
    return code;
  }
  if (length == 1) return char32_t(lower[0]);
  return 0x10000 + ((char32_t(lower[0]) - 0xD800) << 10) + (char32_t(lower[1]) - 0xDC00);
}

}  // namespace morvane
