#pragma once

#include "platform/FileVersions.h"

// The section of a program file that holds its version block: name and value pairs, each ended
// by a zero byte.
#define MORVANE_VERSION_SECTION ".morvane.version"

namespace morvane {

// Reads the version block from the section of that name in an ELF program file of this machine's
// kind (64-bit, our byte order).
class ElfFileVersions final : public FileVersions {
 public:
  std::optional<VersionStrings> versionStrings(const std::string& file) override;
};

}  // namespace morvane
