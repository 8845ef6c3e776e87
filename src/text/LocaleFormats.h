#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace morvane {

// A calendar era of the locale (for instance a Japanese imperial era). Years within it count
// from `offset` at `start`, upwards, or downwards for eras that run backwards in time.
struct Era {
  LocalDateTime start;
  bool hasEnd = false;
  LocalDateTime end;
  bool countsDown = false;
  int offset = 1;
  std::string name;
};

// Names, formats and separators of the user's time locale. The formats are written in the
// date-time pattern language of FormatDateTime. A default value is the POSIX "C" locale.
struct LocaleFormats {
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string shortDateFormat = "mm/dd/yy";
  std::string longDateFormat = "mm/dd/yy";
  std::string shortTimeFormat = "hh:nn";
  std::string longTimeFormat = "hh:nn:ss";
  std::string amText = "AM";
  std::string pmText = "PM";
  std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> longMonthNames{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  // Sunday first.
  std::array<std::string, 7> shortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> longDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  std::vector<Era> eras;
};

// The era a date falls in: its name and the year within it. A date outside every era (or a
// locale without eras) gives an empty name and the plain year.
struct EraYear {
  std::string name;
  int year = 0;
};
EraYear FindEra(const LocaleFormats& formats, const LocalDateTime& time);

// The formats of the user's LC_TIME locale (the environment's LC_ALL, LC_TIME or LANG); the
// "C" locale when that cannot be loaded.
LocaleFormats UserLocaleFormats();

// The date and time formats of a locale database, written as strftime formats.
struct StrftimeFormats {
  std::string_view date;        // D_FMT
  std::string_view time;        // T_FMT
  std::string_view twelveHour;  // T_FMT_AMPM, what %r stands for
};
// Sets the separators and the four formats of `formats` from the database's formats, turned into
// the pattern language; conversions with no counterpart (zones, week numbers) are dropped.
void ApplyStrftimeFormats(const StrftimeFormats& source, LocaleFormats& formats);

// The date and time pictures of a Windows locale ("yyyy/MM/dd", "H:mm:ss", "tt h:mm") and its
// separators.
struct WindowsPictures {
  std::string_view shortDate;
  std::string_view longDate;
  std::string_view shortTime;
  std::string_view longTime;
  std::string_view dateSeparator;
  std::string_view timeSeparator;
};
// Sets the separators and the four formats of `formats` from the pictures, turned into the
// pattern language.
void ApplyWindowsPictures(const WindowsPictures& source, LocaleFormats& formats);

// One era entry of the locale database: "direction:offset:start:end:name:format".
bool ParseEra(std::string_view entry, Era& era);

}  // namespace morvane
