#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Splits a command line into words by the quoting rules of a POSIX shell: blanks separate words,
// single quotes keep everything, double quotes keep everything but \" \\ \$ \` and a backslash
// outside quotes keeps the next character. Nothing is expanded: $(...), ;, * and ~ stay as they
// are. A quote left open runs to the end of the text.
std::vector<std::string> SplitShellWords(std::string_view text);

}  // namespace morvane
