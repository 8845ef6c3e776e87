#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The two line lists live in plain text files beside the executable, one entry per line.
inline constexpr std::string_view kDisableTitlesFileName = "DisableTitles.lst";
inline constexpr std::string_view kSoundFilesFileName = "SoundFiles.lst";

// The file's lines (see SplitLines), or nothing when there is no such file or a folder stands in
// its place. Throws FileError when the file exists but cannot be read (see ReadWholeFile).
std::optional<std::vector<std::string>> LoadListFile(const std::string& path);
// Creates or replaces the file, also for an empty list, with CR LF line ends. Throws FileError.
void SaveListFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace morvane
