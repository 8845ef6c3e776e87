/*
 * Looks up one string in a file's version block and formats it for display, with fixed texts for
 * what is absent.
 */
#include "app/VersionInfo.h"

namespace morvane {

std::string GetVersionInfo(FileVersions& versions, const std::string& FileName,
                           const std::string& Name) {
  const std::optional<VersionStrings> strings = versions.versionStrings(FileName);
  if (!strings || strings->empty()) return "unidentified";
  // Strips one leading backslash at most; the shortened key is also what gets displayed.
  const std::string key = Name.starts_with('\\') ? Name.substr(1) : Name;
  const auto found = strings->find(key);
  return key + " : " + (found != strings->end() ? found->second : "None");
}

}  // namespace morvane
