#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The file's bytes, or nothing when there is no such file. Throws FileError (cannot open) when
// the file exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `content` to a new file beside `path` and renames it over `path`, so that a failure at
// any point leaves the old file as it was. Throws FileError (cannot create) naming `path`, also
// when the old file may not be written.
void ReplaceWholeFile(const std::string& path, std::string_view content);

}  // namespace morvane
