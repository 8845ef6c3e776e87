#pragma once

namespace morvane {

// What the text layer asks the system, answered by each platform's own SystemLocale.cpp, which also
// defines SystemCodePage().

// The lower case of a Unicode character as the system's own tables know it; a character without
// one is returned as is.
char32_t SystemLowerCase(char32_t code);

}  // namespace morvane
