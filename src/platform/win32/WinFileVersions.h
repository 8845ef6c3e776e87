#pragma once

#include "platform/FileVersions.h"

namespace morvane {

// The version resource of a program file, read through the system's version API.
class WinFileVersions final : public FileVersions {
 public:
  std::optional<VersionStrings> versionStrings(const std::string& file) override;
};

}  // namespace morvane
