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

}  // namespace morvane
