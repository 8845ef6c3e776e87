#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// An INI file held in memory: "[section]" lines open sections, "key=value" lines hold values.
// Section and key names match without regard to case; the first match counts. Writing changes
// only the one line of its key (or adds it), so every other line keeps its bytes. Lines are read
// with CR LF, LF or CR ends and written with CR LF.
class IniFile {
 public:
  static constexpr std::size_t kMaxValueBytes = 2047;

  explicit IniFile(std::string_view content = {});

  // The file at `path`, empty when there is none. Throws FileError when it cannot be read.
  static IniFile Open(const std::string& path);
  // Replaces the file at `path` as a whole. Throws FileError when it cannot be written.
  void Save(const std::string& path) const;

  // The value with surrounding blanks and one pair of enclosing quotes removed, cut to
  // kMaxValueBytes without splitting a character; nothing when the key is missing.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  // The same value, never cut: for a value that, cut, would name another place.
  std::optional<std::string> readWhole(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // "0x"/"0X" + hex digits or a decimal integer; `fallback` for a missing key or any other text.
  int readInteger(std::string_view section, std::string_view key, int fallback) const;
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;

  // A value holding a line end is cut there, since the rest would become lines of their own. A
  // value with outer blanks or enclosing quotes is written in quotes, so it reads back as it was.
  void write(std::string_view section, std::string_view key, std::string_view value);

  std::string text() const;

 private:
  struct SectionLines {
    std::size_t header;
    std::size_t end;  // one past the section's last line
  };

  std::optional<SectionLines> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(SectionLines lines, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace morvane
