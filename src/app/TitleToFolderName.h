#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/CodePage.h"

namespace morvane {

// The longest file name the file systems take, in bytes.
inline constexpr std::size_t kMaxFolderNameBytes = 255;

// The name of the sub-folder for captures of a window with this title: without control
// characters and direction marks, the part before the first " -", without surrounding blanks,
// the characters file names may not hold replaced by their full-width forms, and no trailing
// dots. The result is one path
// component or empty: never "." or "..", never holding a separator or a NUL byte, and at most
// kMaxFolderNameBytes long.
std::string TitleToFolderName(std::string_view title, const CodePage& codePage = SystemCodePage());

}  // namespace morvane
