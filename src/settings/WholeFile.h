#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Settings and list files are small; anything larger is not one of them.
inline constexpr std::size_t kMaxWholeFileBytes = 8 << 20;

// The file's bytes, or nothing when there is no such file. Throws FileError (cannot open) when
// the file exists but cannot be read, is no regular file (a directory, a FIFO, a device) or holds
// more than kMaxWholeFileBytes. Never waits for a writer.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `content` to a new file beside `path` and renames it over `path`, so that a failure at
// any point leaves the old file as it was. A symbolic link stays in place and its file is
// replaced; the replaced file keeps its owner, group and mode. Where the new file cannot be given
// the old owner and group, the old file is rewritten in place, its old bytes kept in a backup
// beside it until the new ones are complete. Throws FileError (cannot create) naming `path`, also
// when the old file may not be written.
void ReplaceWholeFile(const std::string& path, std::string_view content);

// Whether this user may create files in `folder`.
bool MayCreateFilesIn(const std::string& folder);

}  // namespace morvane
