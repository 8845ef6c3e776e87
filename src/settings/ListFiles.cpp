#include "settings/ListFiles.h"

#include "settings/TextLines.h"
#include "settings/WholeFile.h"

namespace morvane {

std::optional<std::vector<std::string>> LoadListFile(const std::string& path) {
  const auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

void SaveListFile(const std::string& path, const std::vector<std::string>& lines) {
  ReplaceWholeFile(path, JoinLines(lines));
}

}  // namespace morvane
