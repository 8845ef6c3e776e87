/*
 * Derives neighbouring paths from the executable's path by its text alone, without touching the
 * disk: /opt/m/app.exe gives /opt/m/app.ini.
 */
#include "settings/SettingsPaths.h"

#include <filesystem>

namespace morvane {

std::string IniFileName(std::string_view executablePath) {
  return std::filesystem::path(executablePath).replace_extension(".ini").string();
}

std::string BesideExecutable(std::string_view executablePath, std::string_view fileName) {
  return std::filesystem::path(executablePath).replace_filename(fileName).string();
}

}  // namespace morvane
