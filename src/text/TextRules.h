#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/CodePage.h"
#include "text/FileNames.h"

namespace morvane {

// Appends `separator` unless the text already ends with that character (a trail byte of a
// multi-byte character with the same value does not count).
std::string AddBackslash(std::string_view path, const CodePage& codePage = SystemCodePage(),
                         char separator = kPathSeparator);
bool EndsWithChar(std::string_view text, char c, const CodePage& codePage = SystemCodePage());

// The decimal digits of `number`, left-padded with '0' to `width`.
std::string ZeroPad(long long number, int width);

// The full-width replacement of a one-character string holding a character forbidden in file
// names; any other text is returned unchanged.
std::string ToFullWidth(std::string_view character, const CodePage& codePage = SystemCodePage());

// Byte offset of the first occurrence of `needle` that starts on a character boundary, or npos.
std::size_t FindText(std::string_view haystack, std::string_view needle,
                     const CodePage& codePage = SystemCodePage());
// Replaces every occurrence of `from` found character-wise; replacements are not searched again.
std::string ReplaceText(std::string_view text, std::string_view from, std::string_view to,
                        const CodePage& codePage = SystemCodePage());
std::string LowerCase(std::string_view text, const CodePage& codePage = SystemCodePage());
// The text without its control characters (see CodePage::isControl). A broken multi-byte
// character loses the control bytes it swallowed, which the file system would still see.
std::string RemoveControlChars(std::string_view text, const CodePage& codePage = SystemCodePage());
// The longest prefix of at most `maxBytes` bytes that ends on a character boundary.
std::string_view CutToBytes(std::string_view text, std::size_t maxBytes,
                            const CodePage& codePage = SystemCodePage());

}  // namespace morvane
