#pragma once

#include <string>
#include <string_view>

namespace morvane {

// Each opens the settings file, reads one key of `section` and closes it again; a missing file,
// section or key (or, for IniReadBool, a value that is no integer) gives `fallback`. Throws
// FileError when the file exists but cannot be read.
std::string IniReadString(const std::string& iniFileName, std::string_view section,
                          std::string_view key, std::string_view fallback);
bool IniReadBool(const std::string& iniFileName, std::string_view section, std::string_view key,
                 bool fallback);

// Settings that only a hand-edited settings file holds: the program reads them once at start
// and never writes them.
struct IniOnlyKeys {
  std::string NameRuleString = "yyyymmddhhnnss";
  bool JournalHook = true;
  bool FixWindowName = false;
};

IniOnlyKeys ReadIniOnlyKeys(const std::string& iniFileName, std::string_view section);

}  // namespace morvane
