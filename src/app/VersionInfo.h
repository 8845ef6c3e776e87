#pragma once

#include <string>

#include "platform/FileVersions.h"

namespace morvane {

// One version string of a program file, for display: "FileVersion : 0.1.0" for the name
// "\FileVersion"; "FileVersion : None" when the file's version block lacks it; "unidentified"
// when the file has no version block.
std::string GetVersionInfo(FileVersions& versions, const std::string& FileName,
                           const std::string& Name);

}  // namespace morvane
