/*
 * Turns a date-time pattern and a local time into text. splitPattern first cuts the pattern into
 * elements, because the meaning of some depends on their neighbours: an m after an hour means
 * minutes, and an hour looks ahead for am/pm. Formatter then walks the elements and appends to one
 * output string, calling format again where an element stands for a locale format. Elements hold
 * views into the pattern, so its text must outlive them. The length limit is applied to the
 * finished text.
 */
#include "text/DateTimeFormat.h"

#include <array>
#include <utility>
#include <vector>

#include "text/TextRules.h"

namespace morvane {
namespace {

// One element of a pattern. `kind` is the upper-case letter of a letter run, or one of the
// kinds below; literal text and the written am/pm letters are kept in `text`.
struct Element {
  char kind = kLiteral;
  int count = 0;
  std::string_view text;

  static constexpr char kLiteral = 0;
  // 'P', 'L' and 'A' are not among the letters isRunLetter accepts, so these kinds cannot be
  // mistaken for a letter run.
  static constexpr char kWrittenAmPm = 'P';  // "am/pm" or "a/p" as the pattern writes them
  static constexpr char kLocaleAmPm = 'L';   // "ampm"
  static constexpr char kDayName = 'A';      // "aaa" or "aaaa"
  static constexpr char kDateSeparator = '/';
  static constexpr char kTimeSeparator = ':';

  // Literals and separators do not count as the previous letter, which is how the mm in "hh:mm"
  // still sees the hour before the colon.
  bool isLetterElement() const {
    return kind != kLiteral && kind != kDateSeparator && kind != kTimeSeparator;
  }
};

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (upper(text[i]) != upper(prefix[i])) return false;
  }
  return true;
}

bool isRunLetter(char c) {
  switch (upper(c)) {
    case 'Y':
    case 'M':
    case 'D':
    case 'E':
    case 'G':
    case 'H':
    case 'N':
    case 'S':
    case 'Z':
    case 'T':
    case 'C':
      return true;
    default:
      return false;
  }
}

// Elements starting with 'a'. Anything else beginning with it is the letter itself.
Element amPmOrDayName(std::string_view rest) {
  if (startsWithNoCase(rest, "am/pm")) return {Element::kWrittenAmPm, 5, rest.substr(0, 5)};
  if (startsWithNoCase(rest, "a/p")) return {Element::kWrittenAmPm, 3, rest.substr(0, 3)};
  if (startsWithNoCase(rest, "ampm")) return {Element::kLocaleAmPm, 4, rest.substr(0, 4)};
  // "aaaa" is tried before "aaa", which would match it too and leave one a over as literal text.
  // The count is also the number of bytes matched, and nextElement advances by it.
  if (startsWithNoCase(rest, "aaaa")) return {Element::kDayName, 4, {}};
  if (startsWithNoCase(rest, "aaa")) return {Element::kDayName, 3, {}};
  return {Element::kLiteral, 1, rest.substr(0, 1)};
}

// Returns the element at the start of `rest` and how many bytes of the pattern it took.
std::pair<Element, std::size_t> nextElement(std::string_view rest, const CodePage& codePage) {
  const std::size_t charLength = codePage.charLength(rest, 0);
  // This test comes first because the second byte of a Shift-JIS character can equal a pattern
  // letter.
  if (charLength > 1) return {{Element::kLiteral, 1, rest.substr(0, charLength)}, charLength};
  const char c = rest[0];
  if (c == '"' || c == '\'') {
    // For "'at' h" the scan stops at end = 3, the text is the two bytes between the quotes and 4
    // bytes are taken. The other kind of quote is plain text inside.
    std::size_t end = 1;
    while (end < rest.size() && rest[end] != c) end += codePage.charLength(rest, end);
    const std::size_t taken = end < rest.size() ? end + 1 : end;  // an open quote runs to the end
    return {{Element::kLiteral, 1, rest.substr(1, end - 1)}, taken};
  }
  if (c == '/' || c == ':') return {{c, 1, {}}, 1};
  if (upper(c) == 'A') {
    const Element element = amPmOrDayName(rest);
    return {element,
            static_cast<std::size_t>(element.kind == Element::kLiteral ? 1 : element.count)};
  }
  if (isRunLetter(c)) {
    std::size_t count = 1;
    while (count < rest.size() && upper(rest[count]) == upper(c)) ++count;
    return {{upper(c), static_cast<int>(count), {}}, count};
  }
  return {{Element::kLiteral, 1, rest.substr(0, 1)}, 1};
}

std::vector<Element> splitPattern(std::string_view pattern, const CodePage& codePage) {
  std::vector<Element> elements;
  // nextElement takes at least one byte each time, so the loop ends.
  while (!pattern.empty()) {
    const auto [element, taken] = nextElement(pattern, codePage);
    elements.push_back(element);
    pattern.remove_prefix(taken);
  }
  return elements;
}

// The hour counts 1 to 12 when an am/pm element follows before the next hour element.
bool twelveHourClock(const std::vector<Element>& elements, std::size_t hourIndex) {
  for (std::size_t i = hourIndex + 1; i < elements.size(); ++i) {
    // An hour is governed by what follows it up to the next hour: in "h:nn h am/pm" the first
    // counts to 23 and the second to 12.
    if (elements[i].kind == 'H') return false;
    if (elements[i].kind == Element::kWrittenAmPm || elements[i].kind == Element::kLocaleAmPm) {
      return true;
    }
  }
  return false;
}

// An index outside the array, such as -1 from month 0, gives an empty name. It is static so that
// the returned reference stays valid.
template <std::size_t N>
const std::string& nameAt(const std::array<std::string, N>& names, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : none;
}

class Formatter {
 public:
  Formatter(const LocalDateTime& time, const LocaleFormats& formats, const CodePage& codePage)
      : time_(time), formats_(formats), codePage_(codePage) {}

  // Locale formats are expanded only from the pattern itself, never from inside one another.
  void format(std::string_view pattern, int depth) {
    // The caller's pattern has depth 0 and a locale format depth 1. A t inside a locale format
    // would be depth 2 and adds nothing, so a format that names itself cannot recurse without end.
    if (depth > 1) return;
    const auto elements = splitPattern(pattern, codePage_);
    // Local to each expansion: an hour in the outer pattern does not turn an m inside a locale
    // format into minutes.
    char previousLetter = 0;
    for (std::size_t i = 0; i < elements.size() && !full(); ++i) {
      const Element& element = elements[i];
      const bool minutes = element.kind == 'M' && previousLetter == 'H';
      formatElement(element, minutes, element.kind == 'H' && twelveHourClock(elements, i), depth);
      if (element.isLetterElement()) previousLetter = element.kind;
    }
  }

  std::string take() { return std::string(CutToBytes(out_, kMaxStampBytes, codePage_)); }

 private:
  // Past the limit nothing more can survive the final cut.
  bool full() const { return out_.size() > kMaxStampBytes; }

  void number(int value, int digits) { out_ += ZeroPad(value, digits); }

  bool beforeNoon() const { return time_.hour < 12; }

  void formatElement(const Element& e, bool minutes, bool twelveHour, int depth) {
    const int count = e.count;
    switch (e.kind) {
      case Element::kLiteral:
        out_ += e.text;
        break;
      case Element::kDateSeparator:
        out_ += formats_.dateSeparator;
        break;
      case Element::kTimeSeparator:
        out_ += formats_.timeSeparator;
        break;
      case Element::kWrittenAmPm:
        writtenAmPm(e.text);
        break;
      case Element::kLocaleAmPm:
        out_ += beforeNoon() ? formats_.amText : formats_.pmText;
        break;
      case Element::kDayName:
        dayName(count == 3);
        break;
      case 'Y':
        // One or two letters give the year within its century, 24 for 2024; three or more ask for
        // four digits.
        count <= 2 ? number(time_.year % 100, 2) : number(time_.year, 4);
        break;
      case 'M':
        minutes ? number(time_.minute, count >= 2 ? 2 : 1) : month(count);
        break;
      case 'D':
        day(count, depth);
        break;
      case 'E':
        // Outside every era FindEra returns the plain year and an empty name, so e writes the
        // calendar year and g nothing. The run length matters to neither.
        number(FindEra(formats_, time_).year, 1);
        break;
      case 'G':
        out_ += FindEra(formats_, time_).name;
        break;
      case 'H':
        hour(count, twelveHour);
        break;
      case 'N':
        number(time_.minute, count >= 2 ? 2 : 1);
        break;
      case 'S':
        number(time_.second, count >= 2 ? 2 : 1);
        break;
      case 'Z':
        number(time_.millisecond, count >= 3 ? 3 : count);
        break;
      case 'T':
        format(count == 1 ? formats_.shortTimeFormat : formats_.longTimeFormat, depth + 1);
        break;
      case 'C':
        dateAndTime(depth);
        break;
    }
  }

  void writtenAmPm(std::string_view written) {
    // "am/pm" gives its first or last two letters, "a/p" its first or last one, as written.
    const std::size_t half = (written.size() - 1) / 2;
    // "am/pm" has 5 bytes, so half is 2, the index of the slash, and half + 1 starts the second
    // part.
    out_ += beforeNoon() ? written.substr(0, half) : written.substr(half + 1);
  }

  void dayName(bool shortName) {
    out_ += nameAt(shortName ? formats_.shortDayNames : formats_.longDayNames, time_.dayOfWeek);
  }

  void month(int count) {
    if (count <= 2) return number(time_.month, count);
    out_ +=
        nameAt(count == 3 ? formats_.shortMonthNames : formats_.longMonthNames, time_.month - 1);
  }

  void day(int count, int depth) {
    // The length of the run changes the meaning: up to 2 is the day number, 3 and 4 are day names,
    // 5 is the short date and 6 or more the long date.
    if (count <= 2) return number(time_.day, count);
    if (count <= 4) return dayName(count == 3);
    format(count == 5 ? formats_.shortDateFormat : formats_.longDateFormat, depth + 1);
  }

  void hour(int count, bool twelveHour) {
    int value = time_.hour;
    if (twelveHour) {
      // Hours 0 and 12 both leave 0 and become 12; 13 becomes 1.
      value %= 12;
      if (value == 0) value = 12;
    }
    number(value, count >= 2 ? 2 : 1);
  }

  void dateAndTime(int depth) {
    // Without this return a c inside a locale format would still add the space below, although its
    // nested format calls do nothing.
    if (depth > 0) return;
    format(formats_.shortDateFormat, depth + 1);
    // A time of exactly midnight, down to the millisecond, leaves the date standing alone.
    const bool midnight =
        time_.hour == 0 && time_.minute == 0 && time_.second == 0 && time_.millisecond == 0;
    if (!midnight) {
      out_ += ' ';
      format(formats_.longTimeFormat, depth + 1);
    }
  }

  // The formatter keeps references, so it must not outlive the arguments of FormatDateTime.
  const LocalDateTime& time_;
  const LocaleFormats& formats_;
  const CodePage& codePage_;
  std::string out_;
};

}  // namespace

std::string FormatDateTime(std::string_view pattern, const LocalDateTime& time,
                           const LocaleFormats& formats, const CodePage& codePage) {
  Formatter formatter(time, formats, codePage);
  formatter.format(pattern.empty() ? std::string_view("c") : pattern, 0);
  return formatter.take();
}

}  // namespace morvane
