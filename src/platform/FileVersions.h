#pragma once

#include <map>
#include <optional>
#include <string>

namespace morvane {

// The named version strings a build stamps into a program file ("FileVersion", ...).
using VersionStrings = std::map<std::string, std::string>;

class FileVersions {
 public:
  virtual ~FileVersions() = default;
  // Nothing when the file carries no version block or cannot be read.
  virtual std::optional<VersionStrings> versionStrings(const std::string& file) = 0;
};

}  // namespace morvane
