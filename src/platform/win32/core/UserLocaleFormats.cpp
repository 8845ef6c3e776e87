// The user's date and time formats as Windows keeps them in the user's locale.
#include <windows.h>

#include "platform/win32/core/WindowsFiles.h"
#include "text/LocaleFormats.h"

namespace morvane {
namespace {

std::string localeText(LCTYPE item) {
  wchar_t text[128];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 128);
  return length > 1 ? NarrowName(std::wstring_view(text, std::size_t(length - 1))) : std::string();
}

}  // namespace

LocaleFormats UserLocaleFormats() {
  LocaleFormats formats;
  const std::string shortDate = localeText(LOCALE_SSHORTDATE);
  const std::string longDate = localeText(LOCALE_SLONGDATE);
  const std::string shortTime = localeText(LOCALE_SSHORTTIME);
  const std::string longTime = localeText(LOCALE_STIMEFORMAT);
  const std::string dateSeparator = localeText(LOCALE_SDATE);
  const std::string timeSeparator = localeText(LOCALE_STIME);
  ApplyWindowsPictures({shortDate, longDate, shortTime, longTime, dateSeparator, timeSeparator},
                       formats);
  formats.amText = localeText(LOCALE_S1159);
  formats.pmText = localeText(LOCALE_S2359);
  for (int i = 0; i < 12; ++i) {
    formats.shortMonthNames[i] = localeText(LCTYPE(LOCALE_SABBREVMONTHNAME1 + i));
    formats.longMonthNames[i] = localeText(LCTYPE(LOCALE_SMONTHNAME1 + i));
  }
  // Windows counts the days from Monday, the formats from Sunday.
  for (int i = 0; i < 7; ++i) {
    formats.shortDayNames[(i + 1) % 7] = localeText(LCTYPE(LOCALE_SABBREVDAYNAME1 + i));
    formats.longDayNames[(i + 1) % 7] = localeText(LCTYPE(LOCALE_SDAYNAME1 + i));
  }
  return formats;
}

}  // namespace morvane
