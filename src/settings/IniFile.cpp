/*
 * Keeps an INI file as a plain list of lines and scans it afresh on each lookup, so there is no
 * index that an edit could make stale. Reads and writes both go through findSection and then
 * findKey, which give positions in lines_ that hold only until a line is inserted. Reading trims a
 * value before taking off its quotes, and storedValue adds quotes by the same two rules, so both
 * sides must change together. Edits stay in memory until Save writes the joined lines.
 */
#include "settings/IniFile.h"

#include "settings/IntegerText.h"
#include "settings/TextLines.h"
#include "settings/WholeFile.h"
#include "text/TextRules.h"

namespace morvane {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view unquoted(std::string_view value) {
  // The size test keeps a single quote character from counting as both the opening and the closing
  // one. Only one pair goes, so ""a"" becomes "a".
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// What to write so that reading gives `value` back: in quotes where reading would otherwise drop
// its outer blanks or its enclosing quotes.
std::string storedValue(std::string_view value) {
  if (trimmed(value) == value && unquoted(value) == value) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

bool sameName(std::string_view a, std::string_view b) {
  return LowerCase(a) == LowerCase(b);
}

// The name of a "[name]" line; a missing closing bracket ends the name at the line end.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // Without a bracket, find gives npos and substr takes the whole rest. Text after the bracket is
  // ignored, so "[ Main ] x" names the section Main.
  return trimmed(line.substr(0, line.find(']')));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> keyValue(std::string_view line) {
  // The first equals sign divides the line, so "a=b=c" is key a with value "b=c". Both views point
  // into the line and hold only while it is unchanged.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyValue{trimmed(line.substr(0, equals)), line.substr(equals + 1)};
}

}  // namespace

IniFile::IniFile(std::string_view content) : lines_(SplitLines(content, LoneCr::EndsLine)) {}

IniFile IniFile::Open(const std::string& path) {
  return IniFile(ReadWholeFile(path).value_or(""));
}

void IniFile::Save(const std::string& path) const {
  ReplaceWholeFile(path, text());
}

std::optional<IniFile::SectionLines> IniFile::findSection(std::string_view section) const {
  for (std::size_t header = 0; header < lines_.size(); ++header) {
    const auto name = sectionName(lines_[header]);
    if (!name || !sameName(*name, section)) continue;
    // The section runs to the next header of whatever name, so keys under a repeated header of the
    // same name are not reached.
    std::size_t end = header + 1;
    while (end < lines_.size() && !sectionName(lines_[end])) ++end;
    return SectionLines{header, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::findKey(SectionLines lines, std::string_view key) const {
  for (std::size_t line = lines.header + 1; line < lines.end; ++line) {
    const auto pair = keyValue(lines_[line]);
    if (pair && sameName(pair->key, key)) return line;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  auto value = readWhole(section, key);
  if (value) value->resize(CutToBytes(*value, kMaxValueBytes).size());
  return value;
}

std::optional<std::string> IniFile::readWhole(std::string_view section,
                                              std::string_view key) const {
  const auto lines = findSection(section);
  if (!lines) return std::nullopt;
  const auto line = findKey(*lines, key);
  if (!line) return std::nullopt;
  return std::string(unquoted(trimmed(keyValue(lines_[*line])->value)));
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto value = read(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
  const auto value = read(section, key);
  return value ? ParseInteger(*value).value_or(fallback) : fallback;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  // The fallback travels as 1 or 0. Text that is no integer, such as "true", therefore gives the
  // fallback, while a non-zero number such as 2 or -1 gives true.
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  std::string line(key);
  line.append("=").append(storedValue(value.substr(0, value.find_first_of("\r\n"))));
  auto lines = findSection(section);
  if (!lines) {
    lines_.push_back("[" + std::string(section) + "]");
    // Taken after the push, these bounds describe a section without lines, so findKey finds
    // nothing and the new key lands right below the header.
    lines = SectionLines{lines_.size() - 1, lines_.size()};
  }
  if (const auto existing = findKey(*lines, key)) {
    lines_[*existing] = std::move(line);
    return;
  }
  // A new key goes after the section's last line that holds anything, before the blank lines
  // that set it apart from the next section.
  std::size_t at = lines->end;
  while (at > lines->header + 1 && trimmed(lines_[at - 1]).empty()) --at;
  // With the header at 0, keys at 1 and 2 and a blank line at 3, end is 4 and the key goes in at
  // 3.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string IniFile::text() const {
  return JoinLines(lines_);
}

}  // namespace morvane
