#pragma once

#include <string_view>

#include "settings/CaptureSettings.h"

namespace morvane {

// The two line lists live in plain text files beside the executable, one entry per line.
inline constexpr std::string_view kDisableTitlesFileName = "DisableTitles.lst";
inline constexpr std::string_view kSoundFilesFileName = "SoundFiles.lst";

// Each list whose file exists takes the file's lines (CR LF or LF; see SplitLines); a missing file
// leaves its list as it is. Throws FileError when a file exists but cannot be read.
void LoadListFiles(CaptureSettings& settings, std::string_view executablePath);
// Creates or replaces both files, also for an empty list. Throws FileError naming the file.
void SaveListFiles(const CaptureSettings& settings, std::string_view executablePath);

}  // namespace morvane
