/*
 * Turns text into lines and back. The kind of line end is not remembered: joining ends each line
 * with CR LF and puts back no byte-order mark, so a round trip can change the bytes.
 */
#include "settings/TextLines.h"

namespace morvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the line end at `pos`; 0 when no line ends there.
std::size_t lineEndAt(std::string_view text, std::size_t pos, LoneCr loneCr) {
  if (text[pos] == '\n') return 1;
  if (text[pos] != '\r') return 0;
  // substr stops at the end of the text, so a CR in last place is treated as a lone one.
  if (text.substr(pos, 2) == "\r\n") return 2;
  return loneCr == LoneCr::EndsLine ? 1 : 0;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text, LoneCr loneCr) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = lineEndAt(text, pos, loneCr);
    if (end == 0) {
      ++pos;
      continue;
    }
    lines.emplace_back(text.substr(start, pos - start));
    pos += end;
    start = pos;
  }
  // Text after the last line end is a line too: "a\nb" gives two lines, "a\n" only one.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace morvane
