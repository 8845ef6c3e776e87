// The date-time pattern comes from the settings file: any pattern gives a stamp within its byte
// limit, in the default locale and in one with eras and multi-byte names.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "text/DateTimeFormat.h"

namespace {

using namespace morvane;

LocaleFormats japaneseFormats() {
  LocaleFormats formats;
  formats.dateSeparator = "-";
  formats.shortDateFormat = "ggge'年'm'月'd'日' dddd";
  formats.longDateFormat = "yyyy'年'm'月'd'日' aaaa c";
  formats.shortTimeFormat = "ampm h:nn t";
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
  // An invented era that counts down and ends in the year 1000, so dates from then until Heisei
  // begins in 1989 belong to none of the three.
  Era before;
  before.start = {1, 1, 1};
  before.hasEnd = true;
  before.end = {1000, 1, 1};
  before.countsDown = true;
  before.offset = -5;
  before.name = "昔";
  formats.eras = {reiwa, heisei, before};
  return formats;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first run and kept for later ones; the bool drawn below serves as the index, 0
  // for the default locale and 1 for the Japanese one.
  static const LocaleFormats kFormats[] = {LocaleFormats{}, japaneseFormats()};
  FuzzedDataProvider input(data, size);
  // Readings as a clock gives them.
  LocalDateTime time;
  time.year = input.ConsumeIntegralInRange(1, 9999);
  time.month = input.ConsumeIntegralInRange(1, 12);
  // Stopping at 28 keeps the day valid in every month, February included.
  time.day = input.ConsumeIntegralInRange(1, 28);
  time.hour = input.ConsumeIntegralInRange(0, 23);
  time.minute = input.ConsumeIntegralInRange(0, 59);
  time.second = input.ConsumeIntegralInRange(0, 59);
  time.millisecond = input.ConsumeIntegralInRange(0, 999);
  // Drawn apart from the date, so the weekday need not match it.
  time.dayOfWeek = input.ConsumeIntegralInRange(0, 6);
  const LocaleFormats& formats = kFormats[input.ConsumeBool()];
  const CodePage& codePage = input.ConsumeBool() ? Utf8CodePage() : ShiftJisCodePage();
  // Must be the last draw, since it takes all bytes left. The pattern may be empty or contain zero
  // bytes.
  const std::string pattern = input.ConsumeRemainingBytesAsString();
  // A stamp of exactly kMaxStampBytes passes; one byte more aborts, which the fuzzer records as a
  // crash.
  if (FormatDateTime(pattern, time, formats, codePage).size() > kMaxStampBytes) std::abort();
  return 0;
}
