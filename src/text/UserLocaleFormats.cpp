/*
 * Reads the user's time locale out of the C library into a LocaleFormats value. UserLocaleFormats
 * opens the locale, readFormats copies its texts and has the strftime formats translated, and
 * readEras adds the eras. The process-wide locale is never changed, since each query names its own
 * handle.
 */
#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstring>

#include "text/LocaleFormats.h"

namespace morvane {
namespace {

struct LocaleHandle {
  locale_t locale;
  explicit LocaleHandle(const char* name)
      : locale(newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr))) {}
  ~LocaleHandle() {
    // newlocale gives null for a locale it cannot load, and freelocale must not be handed that.
    if (locale) freelocale(locale);
  }
  LocaleHandle(const LocaleHandle&) = delete;
  LocaleHandle& operator=(const LocaleHandle&) = delete;
};

// The entry count comes back as the pointer's own value, not as text it points to, hence the cast.
// Entries that ParseEra rejects are skipped.
std::vector<Era> readEras(locale_t locale) {
  // The database keeps the era entries one after another, each ended by a NUL.
  const auto count = static_cast<int>(
      reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_TIME_ERA_NUM_ENTRIES, locale)));
  std::vector<Era> eras;
  const char* entry = nl_langinfo_l(ERA, locale);
  for (int i = 0; i < count && entry && *entry; ++i, entry += std::strlen(entry) + 1) {
    Era era;
    if (ParseEra(entry, era)) eras.push_back(era);
  }
  return eras;
}

LocaleFormats readFormats(locale_t locale) {
  // Copies the text, because the locale's memory goes when LocaleHandle frees it.
  const auto item = [&](nl_item id) { return std::string(nl_langinfo_l(id, locale)); };
  LocaleFormats formats;
  ApplyStrftimeFormats({nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale),
                        nl_langinfo_l(T_FMT_AMPM, locale)},
                       formats);
  formats.amText = item(AM_STR);
  formats.pmText = item(PM_STR);
  for (int i = 0; i < 12; ++i) {
    formats.shortMonthNames[i] = item(static_cast<nl_item>(ABMON_1 + i));
    formats.longMonthNames[i] = item(static_cast<nl_item>(MON_1 + i));
  }
  for (int i = 0; i < 7; ++i) {
    formats.shortDayNames[i] = item(static_cast<nl_item>(ABDAY_1 + i));
    formats.longDayNames[i] = item(static_cast<nl_item>(DAY_1 + i));
  }
  formats.eras = readEras(locale);
  return formats;
}

}  // namespace

LocaleFormats UserLocaleFormats() {
  const LocaleHandle user("");
  if (user.locale) return readFormats(user.locale);
  const LocaleHandle posix("C");
  return posix.locale ? readFormats(posix.locale) : LocaleFormats{};
}

}  // namespace morvane
