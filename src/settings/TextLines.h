#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Lines end with CR LF or LF; a line end after the last line adds no empty line, while an empty
// line inside the text is a line.
std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace morvane
