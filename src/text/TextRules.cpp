/*
 * Searches, cuts and edits text by stepping from one whole character of the code page to the next,
 * so that a trail byte is not mistaken for a character. Those loops advance by charLength, which
 * must not be zero or they would never end. ReplaceText is built on FindText and AddBackslash on
 * EndsWithChar. CutToBytes returns a view into its argument, so the caller's text must outlive the
 * result.
 */
#include "text/TextRules.h"

namespace morvane {

bool EndsWithChar(std::string_view text, char c, const CodePage& codePage) {
  std::size_t lastStart = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size(); pos += codePage.charLength(text, pos)) {
    lastStart = pos;
  }
  // Only a one-byte character can start at the last byte: in five bytes ending with a two-byte
  // character, lastStart is 3, not 4. Empty text leaves npos and gives false.
  return lastStart != std::string_view::npos && lastStart == text.size() - 1 &&
         text[lastStart] == c;
}

std::string AddBackslash(std::string_view path, const CodePage& codePage, char separator) {
  std::string result(path);
  if (!EndsWithChar(path, separator, codePage)) result += separator;
  return result;
}

std::string ZeroPad(long long number, int width) {
  std::string digits = std::to_string(number);
  // A number already wider than the width keeps all its digits: 123 at width 2 stays "123".
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

std::string ToFullWidth(std::string_view character, const CodePage& codePage) {
  if (character.size() != 1) return std::string(character);
  return codePage.fullWidth(character[0]);
}

std::size_t FindText(std::string_view haystack, std::string_view needle,
                     const CodePage& codePage) {
  // An empty needle would match at once, and ReplaceText would then loop forever without consuming
  // anything.
  if (needle.empty()) return std::string_view::npos;
  for (std::size_t pos = 0; pos < haystack.size(); pos += codePage.charLength(haystack, pos)) {
    if (haystack.substr(pos, needle.size()) == needle) return pos;
  }
  return std::string_view::npos;
}

std::string ReplaceText(std::string_view text, std::string_view from, std::string_view to,
                        const CodePage& codePage) {
  std::string result;
  result.reserve(text.size());
  while (true) {
    const std::size_t at = FindText(text, from, codePage);
    if (at == std::string_view::npos) break;
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

namespace {

std::string removeControlCharsOnce(std::string_view text, const CodePage& codePage) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string_view character = text.substr(pos, codePage.charLength(text, pos));
    pos += character.size();
    if (codePage.isControl(character)) continue;
    for (const char byte : character) {
      if (!codePage.isControl(std::string_view(&byte, 1))) result += byte;
    }
  }
  return result;
}

}  // namespace

std::string RemoveControlChars(std::string_view text, const CodePage& codePage) {
  std::string result = removeControlCharsOnce(text, codePage);
  // Taking a control out can join the stray bytes around it into a character that is one too.
  for (std::string previous(text); result.size() != previous.size();) {
    // A pass only takes bytes out, so an unchanged size means an unchanged text and ends the loop.
    previous = std::move(result);
    result = removeControlCharsOnce(previous, codePage);
  }
  return result;
}

std::string LowerCase(std::string_view text, const CodePage& codePage) {
  return codePage.toLower(text);
}

std::string_view CutToBytes(std::string_view text, std::size_t maxBytes,
                            const CodePage& codePage) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + codePage.charLength(text, end);
    // With three-byte characters and maxBytes 4, end reaches 3, the next stop would be 6, and
    // three bytes are kept.
    if (next > maxBytes) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace morvane
