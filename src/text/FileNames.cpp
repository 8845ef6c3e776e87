#include "text/FileNames.h"

namespace morvane {

const char kPathSeparator = '/';
const std::string_view kUserFolderName = "morvane";

// The system's names are bytes as the core keeps them.
std::filesystem::path PathOfName(std::string_view name) {
  return std::filesystem::path(name);
}

std::string NameOfPath(const std::filesystem::path& path) {
  return path.string();
}

// The code page is UTF-8.
std::string NameInMessage(std::string_view name) {
  return std::string(name);
}

}  // namespace morvane
