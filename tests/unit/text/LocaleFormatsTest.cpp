/*
 * Checks how locale descriptions from two systems, strftime formats and Windows pictures, become
 * the formatter's own patterns, and how era entries are parsed and searched. The converted formats
 * are judged by what FormatDateTime() makes of them, not by their pattern text. The last test
 * reads the user's locale through the environment, which it changes for its own duration only.
 */
#include "text/LocaleFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "text/DateTimeFormat.h"

namespace morvane {
namespace {

constexpr LocalDateTime kAfternoon{2024, 3, 9, 14, 5, 7, 42, 6};

// The formats as the locale databases of a few languages write them.
TEST(LocaleFormats, StrftimeFormatsBecomePatterns) {
  // The short time is the long one without its seconds, and text belonging to them goes too, as 秒
  // does in the ja_JP row. "%r" is replaced by the third source format, "%Z" yields nothing but
  // leaves the blank before it, and quotes in the source stay plain text.
  struct Case {
    const char* locale;
    StrftimeFormats source;
    const char* expected;  // "ddddd|t|tt|/|:"
  } cases[] = {
      {"C", {"%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p"}, "03/09/24|14:05|14:05:07|/|:"},
      {"en_US", {"%m/%d/%Y", "%r", "%I:%M:%S %p"}, "03/09/2024|02:05 PM|02:05:07 PM|/|:"},
      {"de_DE", {"%d.%m.%Y", "%T", ""}, "09.03.2024|14:05|14:05:07|.|:"},
      {"ja_JP",
       {"%Y年%m月%d日", "%H時%M分%S秒", "%p%I時%M分%S秒"},
       "2024年03月09日|14時05分|14時05分07秒|/|:"},
      {"flags", {"%-m/%e %B %a %%", "%k:%M %Z", ""}, "3/9 March Sat %|14:05 |14:05 |/|:"},
      {"quotes", {"%d\"%m'%Y", "%Hh%Mm", ""}, "09\"03'2024|14h05m|14h05m|/|:"},
  };
  for (const auto& [locale, source, expected] : cases) {
    LocaleFormats formats;
    ApplyStrftimeFormats(source, formats);
    EXPECT_EQ(FormatDateTime("ddddd|t|tt", kAfternoon, formats) + "|" + formats.dateSeparator +
                  "|" + formats.timeSeparator,
              expected)
        << locale;
  }
}

// The pictures as Windows keeps them for a few locales.
TEST(LocaleFormats, WindowsPicturesBecomePatterns) {
  // Case matters in the pictures: M is the month and m the minutes. A doubled single quote stands
  // for one quote character, and quoted letters such as 'h' stay text even where they equal the
  // time separator.
  struct Case {
    const char* locale;
    WindowsPictures source;
    const char* expected;  // "ddddd|dddddd|t|tt|/|:"
  } cases[] = {
      {"ja-JP",
       {"yyyy/MM/dd", "yyyy'年'M'月'd'日'", "H:mm", "H:mm:ss", "/", ":"},
       "2024/03/09|2024年3月9日|14:05|14:05:07|/|:"},
      {"en-US",
       {"M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "hh:mm:ss tt", "/", ":"},
       "3/9/2024|Saturday, March 9, 2024|2:05 PM|02:05:07 PM|/|:"},
      {"de-DE",
       {"dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", ".", ":"},
       "09.03.2024|Saturday, 9. March 2024|14:05|14:05:07|.|:"},
      {"quotes",
       {"yy''MM\"dd", "ddd MMM", "H'h'mm", "H'h'mm's'", "/", "h"},
       "24'03\"09|Sat Mar|14h05|14h05s|/|h"},
  };
  for (const auto& [locale, source, expected] : cases) {
    LocaleFormats formats;
    ApplyWindowsPictures(source, formats);
    EXPECT_EQ(FormatDateTime("ddddd|dddddd|t|tt", kAfternoon, formats) + "|" +
                  formats.dateSeparator + "|" + formats.timeSeparator,
              expected)
        << locale;
  }
}

// An entry gives its direction, the year number at its start, its first and last day, a name and a
// format. Each era's first year has an entry of its own, so 2024 is counted from the 2020 entry as
// 2024 - 2020 + 2 = 6, while 1 May 2019 gives 1. A date in no era, like 1900, keeps its calendar
// year and gets an empty name.
TEST(LocaleFormats, ErasGiveNameAndYearWithin) {
  const char* entries[] = {
      "+:2:2020/01/01:+*:令和:%EC%Ey年",         "+:1:2019/05/01:2019/12/31:令和:%EC元年",
      "+:2:1990/01/01:2019/04/30:平成:%EC%Ey年", "+:1:1989/01/08:1989/12/31:平成:%EC元年",
      "+:2:1927/01/01:1989/01/07:昭和:%EC%Ey年", "-:1:-0001/12/31:-*:紀元前:%EC%Ey年",
  };
  LocaleFormats formats;
  for (const char* entry : entries) {
    Era era;
    ASSERT_TRUE(ParseEra(entry, era)) << entry;
    formats.eras.push_back(era);
  }
  struct Case {
    LocalDateTime date;
    const char* name;
    int year;
  } cases[] = {
      {{2024, 3, 9}, "令和", 6},  {{2019, 5, 1}, "令和", 1}, {{2019, 4, 30}, "平成", 31},
      {{1989, 1, 7}, "昭和", 64}, {{1989, 1, 8}, "平成", 1}, {{1900, 1, 1}, "", 1900},
  };
  for (const auto& [date, name, year] : cases) {
    const EraYear found = FindEra(formats, date);
    EXPECT_EQ(found.name, name) << date.year << "/" << date.month << "/" << date.day;
    EXPECT_EQ(found.year, year) << date.year << "/" << date.month << "/" << date.day;
  }
  // Refused in turn are an empty entry, a year number that is no number, a direction other than
  // plus or minus, and a date without slashes.
  Era era;
  EXPECT_FALSE(ParseEra("", era));
  EXPECT_FALSE(ParseEra("+:x:2020/01/01:+*:a", era));
  EXPECT_FALSE(ParseEra("*:1:2020/01/01:+*:a", era));
  EXPECT_FALSE(ParseEra("+:1:2020-01-01:+*:a", era));
}

// Restores one environment variable when it goes out of scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, because setenv() may invalidate the pointer from getenv(). If the
    // variable was unset, old_ stays empty and the destructor unsets it again, which differs from
    // restoring an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LocaleFormats, UserLocaleIsReadFromTheEnvironment) {
  const ScopedEnv posix("LC_ALL", "C");
  const LocaleFormats formats = UserLocaleFormats();
  EXPECT_EQ(FormatDateTime("c|mmmm|ddd|ampm", kAfternoon, formats),
            "03/09/24 14:05:07|March|Sat|PM");
  // An unknown locale gives the same formats as "C". The two guards are destroyed in reverse
  // order, so LC_ALL first returns to "C" and then to its value from before the test.
  const ScopedEnv unknown("LC_ALL", "xx_NOWHERE.UTF-8");
  EXPECT_EQ(FormatDateTime("c", kAfternoon, UserLocaleFormats()), "03/09/24 14:05:07");
}

}  // namespace
}  // namespace morvane
