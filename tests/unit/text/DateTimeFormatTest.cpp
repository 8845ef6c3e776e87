/*
 * Checks the formatter that turns a pattern and a local time into a stamp. Most tests run tables
 * of patterns against one fixed afternoon and pinned locale formats, so results do not depend on
 * the machine's locale. The others cover midnight, nested formats, the byte limit, Shift_JIS text
 * and random input.
 */
#include "text/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <random>

namespace morvane {
namespace {

// Saturday 9 March 2024, 14:05:07.042.
constexpr LocalDateTime kAfternoon{2024, 3, 9, 14, 5, 7, 42, 6};

// Separators unlike the pattern's own characters, so a test sees where they come from.
LocaleFormats pinnedFormats() {
  // The eras stand newest first and do not overlap. With the start in 2019, the year 2024 is 2024
  // - 2019 + 1 = 6, the value the era elements are expected to give.
  LocaleFormats formats;
  formats.dateSeparator = "-";
  formats.timeSeparator = ".";
  formats.shortDateFormat = "yyyy/mm/dd";
  formats.longDateFormat = "yyyy'年'm'月'd'日'";
  formats.shortTimeFormat = "h:nn";
  formats.longTimeFormat = "hh:nn:ss";
  formats.amText = "午前";
  formats.pmText = "午後";
  Era reiwa;
  reiwa.start = {2019, 5, 1};
  reiwa.name = "令和";
  Era heisei;
  heisei.start = {1989, 1, 8};
  heisei.hasEnd = true;
  heisei.end = {2019, 4, 30};
  heisei.name = "平成";
  formats.eras = {reiwa, heisei};
  return formats;
}

struct Case {
  const char* pattern;
  const char* expected;
};

// Runs longer than the longest form fall back to it, as "mmmmm" does to the month's full name. An
// empty pattern acts as "c", letters count in either case, and an unclosed quote runs to the end
// of the pattern.
TEST(FormatDateTime, EveryElementOfThePatternLanguage) {
  const Case cases[] = {
      {"yyyymmddhhnnss", "20240309140507"},
      {"y|yy|yyy|yyyyy", "24|24|2024|2024"},
      {"m|mm|mmm|mmmm|mmmmm", "3|03|Mar|March|March"},
      {"d|dd|ddd|dddd", "9|09|Sat|Saturday"},
      {"ddddd|dddddd|ddddddd", "2024-03-09|2024年3月9日|2024年3月9日"},
      {"aaa|aaaa", "Sat|Saturday"},
      {"e|ee|g|gg", "6|6|令和|令和"},
      {"h|hh|hhh", "14|14|14"},
      {"n|nn|nnn|s|ss|sss", "5|05|05|7|07|07"},
      {"z|zz|zzz|zzzz", "42|42|042|042"},
      {"t|tt", "14.05|14.05.07"},
      {"c", "2024-03-09 14.05.07"},
      {"", "2024-03-09 14.05.07"},
      {"/:", "-."},
      {"YYYY MMM DDDD HH NN", "2024 Mar Saturday 14 05"},
      {"'yyyy'\"hh\"", "yyyyhh"},
      {"'open quote", "open quote"},
      {"a#b-x", "a#b-x"},
  };
  for (const auto& [pattern, expected] : cases) {
    EXPECT_EQ(FormatDateTime(pattern, kAfternoon, pinnedFormats()), expected) << pattern;
  }
}

// An m run means minutes only if the letter element before it is an hour; separators and quoted
// text in between do not break that link.
TEST(FormatDateTime, MonthRunAfterAnHourElementGivesMinutes) {
  const Case cases[] = {
      {"h:m", "14.5"},          {"hh:mm", "14.05"},
      {"hh mmmm", "14 05"},      // longer counts as nn
      {"hh'at'mm", "14at05"},    // quoted text is no letter element
      {"hh:nn:mm", "14.05.03"},  // the previous letter element is n, so a month
      {"mm:hh", "03.14"},       {"hh am/pm mm", "02 pm 03"},  // am/pm stands between them
  };
  for (const auto& [pattern, expected] : cases) {
    EXPECT_EQ(FormatDateTime(pattern, kAfternoon, pinnedFormats()), expected) << pattern;
  }
}

TEST(FormatDateTime, AmPmElementsAndTheTwelveHourClock) {
  struct HourCase {
    int hour;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {14, "h am/pm", "2 pm"},
      {14, "hh AM/PM", "02 PM"},
      {14, "h Am/pM", "2 pM"},
      {14, "h a/p", "2 p"},
      {9, "h A/P", "9 A"},
      {14, "h ampm", "2 午後"},
      {9, "ampm h", "午前 9"},  // am/pm before the hour leaves it at 0 to 23
      {0, "h am/pm", "12 am"},
      {12, "h am/pm", "12 pm"},
      {23, "h hh am/pm", "23 11 pm"},  // the first hour meets another hour first
  };
  for (const auto& [hour, pattern, expected] : cases) {
    LocalDateTime time = kAfternoon;
    time.hour = hour;
    EXPECT_EQ(FormatDateTime(pattern, time, pinnedFormats()), expected) << hour << " " << pattern;
  }
}

// The time is left out only if all four parts are zero. A single millisecond brings it back,
// although the text then still reads 00.00.00.
TEST(FormatDateTime, MidnightShowsTheDateAlone) {
  LocalDateTime midnight = kAfternoon;
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  EXPECT_EQ(FormatDateTime("c", midnight, pinnedFormats()), "2024-03-09");
  midnight.millisecond = 1;
  EXPECT_EQ(FormatDateTime("c", midnight, pinnedFormats()), "2024-03-09 00.00.00");
}

// Inside a locale format, the elements that stand for another locale format give nothing, as the
// empty brackets show. Otherwise a short date format containing "ddddd" would expand itself
// without end.
TEST(FormatDateTime, LocaleFormatsExpandOneLevelOnly) {
  LocaleFormats formats = pinnedFormats();
  formats.shortDateFormat = "dd[ddddd][tt][c]";
  formats.longTimeFormat = "ss[t]";
  EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, formats), "09[][][]");
  EXPECT_EQ(FormatDateTime("c", kAfternoon, formats), "09[][][] 07[]");
}

TEST(FormatDateTime, StampIsCutAt256BytesOnACharacterBoundary) {
  EXPECT_EQ(FormatDateTime(std::string(300, 'x'), kAfternoon, pinnedFormats()),
            std::string(256, 'x'));
  std::string days;
  for (int i = 0; i < 100; ++i) days += "\xE6\x97\xA5";  // 日, three bytes
  // 85 characters of three bytes fill 255 bytes; the 86th would end at 258, so it is dropped
  // whole.
  EXPECT_EQ(FormatDateTime(days, kAfternoon, pinnedFormats()), days.substr(0, 255));
  std::string longDays;
  for (int i = 0; i < 40; ++i) longDays += "dddd ";  // "Saturday " forty times
  // The limit applies to the result, not the pattern: 200 pattern bytes would grow to 40 * 9 =
  // 360.
  EXPECT_EQ(FormatDateTime(longDays, kAfternoon, pinnedFormats()).size(), 256u);
}

// The second byte of a character must not be read as a pattern letter: in "\x98\x61/p" it would
// otherwise start an a/p element. Some literals are split because a hex escape takes in every hex
// digit that follows, such as the d of "dd".
TEST(FormatDateTime, ShiftJisCharactersAreCopiedWhole) {
  // 年 ends with the byte of 'N', 和 with that of 'a', 表 with that of a backslash.
  const Case cases[] = {
      {"yyyy\x94\x4E"
       "mm\x8C\x8E"
       "dd\x93\xFA",
       "2024\x94\x4E"
       "03\x8C\x8E"
       "09\x93\xFA"},
      {"hh\x8E\x9E"
       "nn\x95\xAA"
       "ss\x95\x62",
       "14\x8E\x9E"
       "05\x95\xAA"
       "07\x95\x62"},
      {"'\x97\xDF\x98\x61'h",
       "\x97\xDF\x98\x61"
       "14"},
      {"\x98\x61/p h", "\x98\x61-p 14"},
      {"\x95\x5Cyy",
       "\x95\x5C"
       "24"},
  };
  for (const auto& [pattern, expected] : cases) {
    EXPECT_EQ(FormatDateTime(pattern, kAfternoon, pinnedFormats(), ShiftJisCodePage()), expected)
        << pattern;
  }
}

TEST(FormatDateTime, DefaultPatternGivesFourteenDigits) {
  const LocalDateTime morning{2025, 1, 2, 3, 4, 5, 6, 4};
  EXPECT_EQ(FormatDateTime("yyyymmddhhnnss", morning, LocaleFormats{}), "20250102030405");
  // The element's length is a minimum width, so "zz" still shows all three digits.
  EXPECT_EQ(FormatDateTime("zz", {2025, 1, 2, 3, 4, 5, 123, 4}, LocaleFormats{}), "123");
}

TEST(FormatDateTime, RandomPatternsNeverOverrunTheStamp) {
  std::mt19937 random(5150);
  const LocaleFormats formats = pinnedFormats();
  for (int round = 0; round < 20000; ++round) {
    std::string pattern(random() % 40, '\0');
    for (char& ch : pattern) ch = static_cast<char>(random());
    if (round % 2) {  // bias towards the letters that form elements
      // The literal has 21 characters, so the remainder reaches each of them and never the
      // terminating null. The cast keeps the index from going negative where char is signed.
      for (char& ch : pattern) ch = "ymdaeghnsztc/:'\"AMPmp"[static_cast<unsigned char>(ch) % 21];
    }
    // Some values are out of range on purpose: the month runs from -1 to 12, the day from 0 to 31
    // and the weekday from -1 to 7. The formatter must cope with them when it looks up names.
    LocalDateTime time{static_cast<int>(random() % 3000), static_cast<int>(random() % 14) - 1,
                       static_cast<int>(random() % 32),   static_cast<int>(random() % 24),
                       static_cast<int>(random() % 60),   static_cast<int>(random() % 60),
                       static_cast<int>(random() % 1000), static_cast<int>(random() % 9) - 1};
    const CodePage& codePage = round % 3 ? Utf8CodePage() : ShiftJisCodePage();
    EXPECT_LE(FormatDateTime(pattern, time, formats, codePage).size(), kMaxStampBytes);
  }
}

}  // namespace
}  // namespace morvane
