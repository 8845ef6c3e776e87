#pragma once

#include <string>
#include <string_view>

namespace morvane {

// For the keys that only a hand-edited settings file holds (read once at start, never written).
// Each opens the settings file, reads one key of `section` and closes it again; a missing file,
// section or key (or, for IniReadBool, a value that is no integer) gives `fallback`. Throws
// FileError when the file exists but cannot be read.
std::string IniReadString(const std::string& iniFileName, std::string_view section,
                          std::string_view key, std::string_view fallback);
bool IniReadBool(const std::string& iniFileName, std::string_view section, std::string_view key,
                 bool fallback);

}  // namespace morvane
