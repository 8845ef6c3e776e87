#include "text/FileNames.h"

namespace morvane {

// The system's names are bytes as the core keeps them.
std::filesystem::path PathOfName(std::string_view name) {
  return std::filesystem::path(name);
}

std::string NameOfPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace morvane
