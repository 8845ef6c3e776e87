/*
 * Answers the text layer's character questions with the C library's UTF-8 tables, independent of
 * the user's locale.
 */
#include <locale.h>

#include <cwctype>

#include "text/CodePage.h"
#include "text/SystemLocale.h"

namespace morvane {
namespace {

locale_t utf8Locale() {
  static const locale_t locale = [] {
    locale_t loaded = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // Without C.UTF-8, the "C" locale is loaded instead.
    return loaded ? loaded : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

}  // namespace

const CodePage& SystemCodePage() {
  return Utf8CodePage();
}

char32_t SystemLowerCase(char32_t code) {
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), utf8Locale()));
}

}  // namespace morvane
