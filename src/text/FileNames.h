#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane {

// The core's names are bytes in the system code page; the file-system library takes and gives
// its own paths, which on some systems are wide strings in another encoding. Every name crosses
// over here, answered by each platform's own FileNames.cpp.
std::filesystem::path PathOfName(std::string_view name);
std::string NameOfPath(const std::filesystem::path& path);

// A name as a message text holds it. Message texts are UTF-8 on every system; names are in the
// system code page, which on some systems is another.
std::string NameInMessage(std::string_view name);

// The separator the system's own paths use between folders.
extern const char kPathSeparator;
// Our folder among the user's per-program folders, spelt as the system's other programs spell
// theirs.
extern const std::string_view kUserFolderName;

}  // namespace morvane
