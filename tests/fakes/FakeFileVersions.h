#pragma once

#include <map>
#include <string>

#include "platform/FileVersions.h"

namespace morvane {

// Version blocks by file name; a file not listed has none.
class FakeFileVersions : public FileVersions {
 public:
  std::map<std::string, VersionStrings> files;

  std::optional<VersionStrings> versionStrings(const std::string& file) override {
    const auto found = files.find(file);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
};

}  // namespace morvane
