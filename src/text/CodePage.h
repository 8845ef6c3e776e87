#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// The byte encoding of all text. Character-wise operations ask it where a character ends, so no
// search, replacement or cut ever starts or stops inside a multi-byte character.
class CodePage {
 public:
  virtual ~CodePage() = default;

  // Byte length of the character that starts at `pos` (at least 1, never past the end). A broken
  // sequence counts as one byte per character.
  virtual std::size_t charLength(std::string_view text, std::size_t pos) const = 0;
  // Locale-aware lower-casing of the whole text.
  virtual std::string toLower(std::string_view text) const = 0;
  // The full-width form of one of the characters \ / : * ? " < > |; other input is returned as is.
  virtual std::string fullWidth(char ascii) const = 0;
  // Whether the character (as charLength delimits it) is a control character or one of the
  // invisible marks that turn the direction of the text, which can make a name display as
  // something it is not.
  virtual bool isControl(std::string_view character) const = 0;
};

// UTF-8, the system code page on Linux.
const CodePage& Utf8CodePage();
// Shift-JIS (Windows code page 932): 0x81-0x9F and 0xE0-0xFC lead two-byte characters.
const CodePage& ShiftJisCodePage();
// The code page of titles, settings and file names on this system.
const CodePage& SystemCodePage();

}  // namespace morvane
