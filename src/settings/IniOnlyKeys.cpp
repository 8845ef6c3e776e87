/*
 * Each call parses the whole settings file into a temporary IniFile and reads one key from it, so
 * nothing is kept between calls and a later call reads the file again.
 */
#include "settings/IniOnlyKeys.h"

#include "settings/IniFile.h"

namespace morvane {

std::string IniReadString(const std::string& iniFileName, std::string_view section,
                          std::string_view key, std::string_view fallback) {
  return IniFile::Open(iniFileName).readString(section, key, fallback);
}

bool IniReadBool(const std::string& iniFileName, std::string_view section, std::string_view key,
                 bool fallback) {
  return IniFile::Open(iniFileName).readBool(section, key, fallback);
}

}  // namespace morvane
