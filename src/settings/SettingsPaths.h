#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The settings file: the executable's path with its extension replaced by ".ini".
std::string IniFileName(std::string_view executablePath);

// A file of the given name in the executable's folder.
std::string BesideExecutable(std::string_view executablePath, std::string_view fileName);

}  // namespace morvane
