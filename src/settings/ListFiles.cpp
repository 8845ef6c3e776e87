#include "settings/ListFiles.h"

#include <filesystem>

#include "settings/TextLines.h"
#include "settings/WholeFile.h"
#include "text/FileNames.h"

namespace morvane {

std::optional<std::vector<std::string>> LoadListFile(const std::string& path) {
  // A folder of that name holds no list, and must not stop the start.
  std::error_code error;
  if (std::filesystem::is_directory(PathOfName(path), error)) return std::nullopt;
  const auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

void SaveListFile(const std::string& path, const std::vector<std::string>& lines) {
  ReplaceWholeFile(path, JoinLines(lines));
}

}  // namespace morvane
