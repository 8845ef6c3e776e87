/*
 * Translates the system's description of dates and times into the pattern language FormatDateTime
 * reads. A strftime format is first split into pieces, since the separators, the long pattern and
 * the short time without seconds are all derived from the same list. A Windows picture is turned
 * into a pattern in a single pass. Both routes send fixed text through appendLiteral, which does
 * the quoting. Apart from the patterns, era entries are parsed into Era values, and FindEra looks
 * a date up among them to give the era's name and year.
 */
#include "text/LocaleFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <tuple>

namespace morvane {
namespace {

// One piece of a strftime format: literal text, or a conversion with its letter.
struct StrftimePiece {
  // A view into the format or a string constant, so the format must outlive the pieces. It stays
  // empty for a conversion.
  std::string_view text;
  char conversion = 0;  // 0: literal
  bool unpadded = false;
  bool era = false;
};

constexpr std::string_view kTwelveHourDefault = "%I:%M:%S %p";

// An empty result means that the conversion is not composite. That is unambiguous for %r too,
// because the default steps in when no twelve-hour format is given.
std::string_view compositeExpansion(char conversion, std::string_view twelveHourFormat) {
  switch (conversion) {
    case 'R':
      return "%H:%M";
    case 'T':
      return "%H:%M:%S";
    case 'D':
      return "%m/%d/%y";
    case 'F':
      return "%Y-%m-%d";
    case 'r':
      return twelveHourFormat.empty() ? kTwelveHourDefault : twelveHourFormat;
    default:
      return {};
  }
}

// Splits a format into literals and conversions, with the composite conversions (%T, %r, ...)
// replaced by their parts. A %r inside the twelve-hour format itself takes the default, so the
// expansion always ends.
void splitStrftime(std::string_view format, std::string_view twelveHourFormat,
                   std::vector<StrftimePiece>& pieces) {
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t percent = format.find('%', pos);
    if (percent != pos) {
      // Without another '%' the position is npos and substr takes the rest of the format; the
      // return below then comes before percent + 1 could wrap to 0.
      pieces.push_back({format.substr(pos, percent - pos)});
      if (percent == std::string_view::npos) return;
    }
    pos = percent + 1;
    StrftimePiece piece;
    // Flags, width and modifier are read in this order, as in "%-d", "%02d" and "%Ey". The width
    // is skipped, and of the modifiers just E is remembered.
    while (pos < format.size() &&
           std::string_view("-_0^#").find(format[pos]) != std::string_view::npos) {
      piece.unpadded = piece.unpadded || format[pos] == '-' || format[pos] == '_';
      ++pos;
    }
    while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) ++pos;
    while (pos < format.size() && (format[pos] == 'E' || format[pos] == 'O')) {
      piece.era = piece.era || format[pos] == 'E';
      ++pos;
    }
    // A format that ends inside a conversion loses the unfinished one and keeps the pieces before
    // it.
    if (pos >= format.size()) return;
    piece.conversion = format[pos++];
    if (const auto composite = compositeExpansion(piece.conversion, twelveHourFormat);
        !composite.empty()) {
      // The parts bring their own flags; those written on the composite itself are not passed on.
      splitStrftime(composite, piece.conversion == 'r' ? std::string_view{} : twelveHourFormat,
                    pieces);
    } else if (piece.conversion == 'n') {
      pieces.push_back({"\n"});
    } else if (piece.conversion == 't') {
      pieces.push_back({"\t"});
    } else {
      // "%%" also arrives here as a conversion, and the table below turns it into a plain "%",
      // which a pattern shows as written.
      pieces.push_back(piece);
    }
  }
}

std::vector<StrftimePiece> splitStrftime(std::string_view format,
                                         std::string_view twelveHourFormat) {
  std::vector<StrftimePiece> pieces;
  splitStrftime(format, twelveHourFormat, pieces);
  return pieces;
}

struct ConversionElement {
  char conversion;
  std::string_view padded;
  std::string_view unpadded;  // with the "-" or "_" flag
};

constexpr std::array<ConversionElement, 19> kConversionElements{{
    {'Y', "yyyy", "yyyy"}, {'y', "yy", "yy"},     {'m', "mm", "m"},    {'d', "dd", "d"},
    {'e', "d", "d"},       {'b', "mmm", "mmm"},   {'h', "mmm", "mmm"}, {'B', "mmmm", "mmmm"},
    {'a', "ddd", "ddd"},   {'A', "dddd", "dddd"}, {'H', "hh", "h"},    {'I', "hh", "h"},
    {'k', "h", "h"},       {'l', "h", "h"},       {'M', "nn", "n"},    {'S', "ss", "s"},
    {'p', "ampm", "ampm"}, {'P', "ampm", "ampm"}, {'%', "%", "%"},
}};

// Zones, week numbers and the like have no counterpart and give nothing.
std::string_view elementOf(const StrftimePiece& piece) {
  // These two come before the table, where 'y' would match as the ordinary year. Other conversions
  // ignore the modifier, so %Ed is still dd.
  if (piece.era && piece.conversion == 'C') return "g";
  if (piece.era && piece.conversion == 'y') return "e";
  for (const auto& element : kConversionElements) {
    if (element.conversion == piece.conversion) {
      return piece.unpadded ? element.unpadded : element.padded;
    }
  }
  return {};
}

// Literal text is quoted so that none of its letters or separators is read as an element.
void appendLiteral(std::string& pattern, std::string_view text) {
  while (!text.empty()) {
    const std::size_t quote = text.find('"');
    const std::string_view run = text.substr(0, quote);
    if (!run.empty()) pattern.append("\"").append(run).append("\"");
    if (quote == std::string_view::npos) break;
    // A double quote cannot stand inside double quotes, so it gets single ones: a"b becomes
    // "a"'"'"b".
    pattern.append("'\"'");
    text.remove_prefix(quote + 1);
  }
}

// "%d.%m.%Y" becomes dd"."mm"."yyyy. A conversion without a counterpart adds nothing, but the
// literals around it stay.
std::string patternFromPieces(const std::vector<StrftimePiece>& pieces) {
  std::string pattern;
  for (const auto& piece : pieces) {
    if (piece.conversion == 0) {
      appendLiteral(pattern, piece.text);
    } else {
      pattern.append(elementOf(piece));
    }
  }
  return pattern;
}

// Quotes are excluded because they open quoted text in a pattern. The cast is needed since ispunct
// is undefined for negative values.
bool isSeparatorPunctuation(std::string_view text) {
  return text.size() == 1 && std::ispunct(static_cast<unsigned char>(text[0])) && text[0] != '"' &&
         text[0] != '\'';
}

// The first literal between two conversions, when it is one punctuation character.
std::string separatorOf(const std::vector<StrftimePiece>& pieces, std::string_view fallback) {
  // Starting at 1 and testing i + 1 keeps both neighbours inside the list, also when it is empty.
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    if (pieces[i].conversion == 0 && pieces[i - 1].conversion != 0 &&
        pieces[i + 1].conversion != 0) {
      // The first literal in such a place decides alone: "%a, %d.%m" meets ", " first and gives
      // the fallback, not the dot.
      return std::string(isSeparatorPunctuation(pieces[i].text) ? pieces[i].text : fallback);
    }
  }
  return std::string(fallback);
}

// The short time is the long one without its seconds: "%H:%M:%S" loses ":%S", while a unit
// written after the number ("%M分%S秒") goes with it.
std::vector<StrftimePiece> withoutSeconds(std::vector<StrftimePiece> pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].conversion != 'S') continue;
    std::size_t first = i;
    std::size_t last = i + 1;
    // In "%I:%M:%S %p" the seconds are piece 4 and the colon before them is piece 3, so 3 and 4 go
    // and the space before %p stays. The literal after the seconds is dropped just when no
    // separator stands before them.
    if (i >= 2 && pieces[i - 1].conversion == 0 && pieces[i - 2].conversion != 0 &&
        isSeparatorPunctuation(pieces[i - 1].text)) {
      first = i - 1;
    } else if (last < pieces.size() && pieces[last].conversion == 0) {
      ++last;
    }
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                 pieces.begin() + static_cast<std::ptrdiff_t>(last));
    break;
  }
  return pieces;
}

// Tuples compare by year, then month, then day, so dates can be ordered directly; the time of day
// plays no part.
auto dayKey(const LocalDateTime& t) {
  return std::tuple(t.year, t.month, t.day);
}

// The whole text must be a number: an empty text, "12x" and a leading plus sign all fail, while a
// minus sign is accepted.
bool parseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "yyyy/mm/dd", the year possibly negative.
bool parseEraDate(std::string_view text, LocalDateTime& date) {
  const std::size_t first = text.find('/', 1);
  if (first == std::string_view::npos) return false;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  // Clears what an earlier use left behind, as just the year, month and day are filled in. After a
  // failure the date may be half filled.
  date = LocalDateTime{};
  return parseNumber(text.substr(0, first), date.year) &&
         parseNumber(text.substr(first + 1, second - first - 1), date.month) &&
         parseNumber(text.substr(second + 1), date.day);
}

// Gives at least one field, an empty one for an empty entry. The fields are views into the entry.
std::vector<std::string_view> splitFields(std::string_view entry) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t colon = entry.find(':');
    fields.push_back(entry.substr(0, colon));
    if (colon == std::string_view::npos) return fields;
    entry.remove_prefix(colon + 1);
  }
}

// A picture's letters and what a run of each becomes, by the run's length (the last entry serves
// longer runs).
struct PictureElement {
  char letter;
  std::array<std::string_view, 4> byLength;
};

// Case matters here: M is the month and becomes m, while m is the minute and becomes n. Both h and
// H become h, since a following ampm element selects the 12-hour count.
constexpr std::array<PictureElement, 9> kPictureElements{{
    {'d', {"d", "dd", "ddd", "dddd"}},
    {'M', {"m", "mm", "mmm", "mmmm"}},
    {'y', {"yy", "yy", "yyyy", "yyyy"}},
    {'g', {"g", "gg", "gg", "gg"}},
    {'h', {"h", "hh", "hh", "hh"}},
    {'H', {"h", "hh", "hh", "hh"}},
    {'m', {"n", "nn", "nn", "nn"}},
    {'s', {"s", "ss", "ss", "ss"}},
    {'t', {"ampm", "ampm", "ampm", "ampm"}},
}};

// Everything but the picture's letters is literal text; 'text' quotes letters, '' is a quote.
std::string patternFromPicture(std::string_view picture) {
  std::string pattern;
  std::string literal;
  // Literal text is collected until an element or the end comes, so that neighbouring pieces share
  // one pair of quotes: d 'de' MMMM becomes d" de "mmmm.
  const auto flushLiteral = [&] {
    appendLiteral(pattern, literal);
    literal.clear();
  };
  for (std::size_t pos = 0; pos < picture.size();) {
    const char c = picture[pos];
    if (c == '\'') {
      const std::size_t end = picture.find('\'', pos + 1);
      // Without a closing quote the length wraps to a huge number, which substr cuts down to the
      // rest of the picture.
      const std::string_view quoted = picture.substr(pos + 1, end - pos - 1);
      literal += quoted.empty() ? std::string_view("'") : quoted;
      pos = end == std::string_view::npos ? picture.size() : end + 1;
      continue;
    }
    std::size_t run = 1;
    while (pos + run < picture.size() && picture[pos + run] == c) ++run;
    const auto element = std::find_if(kPictureElements.begin(), kPictureElements.end(),
                                      [c](const PictureElement& e) { return e.letter == c; });
    if (element == kPictureElements.end()) {
      literal.append(picture.substr(pos, run));
    } else {
      flushLiteral();
      // A run of 5 or more uses index 3, the last entry, so MMMMM is written like MMMM.
      pattern.append(element->byLength[std::min<std::size_t>(run, 4) - 1]);
    }
    pos += run;
  }
  flushLiteral();
  return pattern;
}

}  // namespace

// Overwrites the separators and the four patterns and leaves the other fields alone. Slashes and
// colons in these patterns are quoted, so the separators take effect where another pattern has a
// bare / or : in it.
void ApplyWindowsPictures(const WindowsPictures& source, LocaleFormats& formats) {
  formats.dateSeparator = std::string(source.dateSeparator);
  formats.timeSeparator = std::string(source.timeSeparator);
  formats.shortDateFormat = patternFromPicture(source.shortDate);
  formats.longDateFormat = patternFromPicture(source.longDate);
  formats.shortTimeFormat = patternFromPicture(source.shortTime);
  formats.longTimeFormat = patternFromPicture(source.longTime);
}

void ApplyStrftimeFormats(const StrftimeFormats& source, LocaleFormats& formats) {
  const auto datePieces = splitStrftime(source.date, source.twelveHour);
  const auto timePieces = splitStrftime(source.time, source.twelveHour);
  formats.dateSeparator = separatorOf(datePieces, "/");
  formats.timeSeparator = separatorOf(timePieces, ":");
  // The locale database knows one date format; it serves as the short and the long one.
  formats.shortDateFormat = formats.longDateFormat = patternFromPieces(datePieces);
  formats.longTimeFormat = patternFromPieces(timePieces);
  // withoutSeconds works on its own copy, so timePieces keeps its seconds.
  formats.shortTimeFormat = patternFromPieces(withoutSeconds(timePieces));
}

// Reads the direction, offset, start, end and name from the first five fields and ignores later
// ones. When this returns false, `era` may be partly filled and must not be used.
bool ParseEra(std::string_view entry, Era& era) {
  const auto fields = splitFields(entry);
  if (fields.size() < 5 || (fields[0] != "+" && fields[0] != "-")) return false;
  era = Era{};
  era.countsDown = fields[0] == "-";
  era.name = std::string(fields[4]);
  if (!parseNumber(fields[1], era.offset) || !parseEraDate(fields[2], era.start)) return false;
  // Either mark means an era without an end; hasEnd stays unset and FindEra then ignores the end
  // date.
  if (fields[3] == "+*" || fields[3] == "-*") return true;
  era.hasEnd = true;
  return parseEraDate(fields[3], era.end);
}

EraYear FindEra(const LocaleFormats& formats, const LocalDateTime& time) {
  const auto day = dayKey(time);
  // The first era that contains the day wins, so the order of the list decides where eras overlap.
  for (const auto& era : formats.eras) {
    const auto start = dayKey(era.start);
    const auto end = dayKey(era.end);
    // Both boundary days belong to the era. When an era counts down, its start is the later date
    // and its end the earlier one.
    if (era.countsDown ? (day <= start && (!era.hasEnd || day >= end))
                       : (day >= start && (!era.hasEnd || day <= end))) {
      // Calendar years are counted, not full years since the start: with offset 1 and a start of
      // 2019/05/01, December 2019 is year 1 and January 2020 is already year 2.
      const int elapsed = era.countsDown ? era.start.year - time.year : time.year - era.start.year;
      return {era.name, era.offset + elapsed};
    }
  }
  return {"", time.year};
}

}  // namespace morvane
