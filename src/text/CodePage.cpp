/*
 * Tells where characters end, how they lower-case and which of them are control characters, once
 * for UTF-8 and once for Shift-JIS, behind the one CodePage interface. Both sides rest on
 * charLength: toLower steps through the text by it, and isControl expects one character as it
 * delimits it. The UTF-8 side decodes each character to its code point and encodes the lower-cased
 * result, while the Shift-JIS side changes single bytes in a copy. Neither object holds state, so
 * one constant instance of each is shared.
 */
#include "text/CodePage.h"

#include <array>

#include "text/SystemLocale.h"

namespace morvane {
namespace {

// A row holds the same look-alike in both encodings, so a change to one spelling needs the
// matching change in the other.
struct FullWidthForm {
  char ascii;
  const char* utf8;
  const char* shiftJis;
};

// The characters a file name may not hold, in the order they are replaced, with their
// full-width look-alikes.
constexpr std::array<FullWidthForm, 9> kFullWidthForms{{
    {'\\', "\xEF\xBF\xA5", "\x81\x8F"},
    {'/', "\xEF\xBC\x8F", "\x81\x5E"},
    {':', "\xEF\xBC\x9A", "\x81\x46"},
    {'*', "\xEF\xBC\x8A", "\x81\x96"},
    {'?', "\xEF\xBC\x9F", "\x81\x48"},
    {'"', "\xE2\x80\x9D", "\x81\x68"},
    {'<', "\xEF\xBC\x9C", "\x81\x83"},
    {'>', "\xEF\xBC\x9E", "\x81\x84"},
    {'|', "\xEF\xBD\x9C", "\x81\x62"},
}};

// `pick` chooses the column of the matching row. A byte without a row comes back as a string of
// that one byte.
template <typename Pick>
std::string lookUpFullWidth(char ascii, Pick pick) {
  for (const auto& form : kFullWidthForms) {
    if (form.ascii == ascii) return pick(form);
  }
  return std::string(1, ascii);
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The C0 controls and DEL, the same in both code pages.
bool isAsciiControl(std::string_view character) {
  // The first byte is read before the size is looked at, so the character must not be empty.
  const auto byte = static_cast<unsigned char>(character[0]);
  return character.size() == 1 && (byte < 0x20 || byte == 0x7F);
}

class Utf8 final : public CodePage {
 public:
  std::size_t charLength(std::string_view text, std::size_t pos) const override {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    // 0xC0, 0xC1 and everything from 0xF5 up cannot lead a valid character; they keep length 1, as
    // a continuation byte without its lead does.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    // E3 81 82 gives 3, but E3 81 at the end of the text gives 1.
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
      if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return length;
  }

  std::string toLower(std::string_view text) const override {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t length = charLength(text, pos);
      const char32_t code = decode(text.substr(pos, length));
      // decode returns the bare value of a stray byte, and encode would make another character of
      // it: E9 would turn into the two bytes C3 A9.
      if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) {
        result += text[pos];  // a stray byte stays as it is
      } else {
        encode(SystemLowerCase(code), result);
      }
      pos += length;
    }
    return result;
  }

  std::string fullWidth(char ascii) const override {
    return lookUpFullWidth(ascii, [](const FullWidthForm& form) { return form.utf8; });
  }

  // Also the C1 controls and the bidirectional marks, embeddings, overrides and isolates.
  bool isControl(std::string_view character) const override {
    if (isAsciiControl(character)) return true;
    // A stray byte such as 0x85 has to leave here, or decode would return 0x85 and it would pass
    // for a C1 control.
    if (character.size() == 1) return false;
    const char32_t code = decode(character);
    return (code >= 0x80 && code <= 0x9F) || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
  }

 private:
  // Strips the marker bits and joins the rest: C3 89 gives (3 << 6) | 9 = 0xC9. It does no
  // checking of its own and relies on charLength having delimited the character.
  static char32_t decode(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    switch (character.size()) {
      case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
      case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
      case 4:
        return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
               (byte(3) & 0x3F);
      default: return byte(0);
    }
  }

  // The inverse of decode: 0x3042 takes the three-byte branch and gives E3 81 82.
  static void encode(char32_t code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
};

bool isShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

class ShiftJis final : public CodePage {
 public:
  std::size_t charLength(std::string_view text, std::size_t pos) const override {
    const bool lead = isShiftJisLeadByte(static_cast<unsigned char>(text[pos]));
    // A lead byte that ends the text has no partner and counts alone.
    return lead && pos + 1 < text.size() ? 2 : 1;
  }

  // Only the single-byte Latin letters have a lower case in this code page.
  std::string toLower(std::string_view text) const override {
    std::string result(text);
    // Stepping by whole characters keeps second bytes out of the test: in 83 41 the 41 is no
    // letter A, and adding 32 would make a different character.
    for (std::size_t pos = 0; pos < result.size(); pos += charLength(result, pos)) {
      if (result[pos] >= 'A' && result[pos] <= 'Z') result[pos] = static_cast<char>(result[pos] + 32);
    }
    return result;
  }

  std::string fullWidth(char ascii) const override {
    return lookUpFullWidth(ascii, [](const FullWidthForm& form) { return form.shiftJis; });
  }

  // The code page has no direction marks.
  bool isControl(std::string_view character) const override { return isAsciiControl(character); }
};

}  // namespace

const CodePage& Utf8CodePage() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const Utf8 codePage;
  return codePage;
}

const CodePage& ShiftJisCodePage() {
  static const ShiftJis codePage;
  return codePage;
}

}  // namespace morvane
