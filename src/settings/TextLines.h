#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Whether a CR that is not followed by LF ends a line (a settings file saved by any editor) or is
// a character of its line (an entry of a list file).
enum class LoneCr { InLine, EndsLine };

// Lines end with CR LF or LF, and with a lone CR as `loneCr` says; a line end after the last line
// adds no empty line, while an empty line inside the text is a line. A UTF-8 byte-order mark at
// the start is no text.
std::vector<std::string> SplitLines(std::string_view text, LoneCr loneCr = LoneCr::InLine);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace morvane
