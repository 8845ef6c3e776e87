#include "app/TitleToFolderName.h"

#include "text/TextRules.h"

namespace morvane {
namespace {

// In the order they are replaced.
constexpr std::string_view kForbiddenChars = "\\/:*?\"<>|";

std::string_view trimBlanksAndControls(std::string_view text) {
  const auto isBlankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view beforeFirstDash(std::string_view title, const CodePage& codePage) {
  return title.substr(0, FindText(title, " -", codePage));
}

std::string replaceForbiddenChars(std::string name, const CodePage& codePage) {
  for (const char forbidden : kForbiddenChars) {
    const std::string_view character(&forbidden, 1);
    name = ReplaceText(name, character, ToFullWidth(character, codePage), codePage);
  }
  return name;
}

// A broken multi-byte sequence can swallow a '/' as its "trail byte", where the character-wise
// replacement does not see it; the file system still would. A backslash after a lead byte is a
// real trail byte, which the system reads as part of its character just as we do.
std::string withoutPathBytes(std::string_view name, const CodePage& codePage) {
  std::string result;
  result.reserve(name.size());
  for (const char c : name) {
    if (c == '/')
      result += ToFullWidth("/", codePage);
    else
      result += c;
  }
  return result;
}

std::string withoutTrailingDots(std::string_view name) {
  while (!name.empty() && name.back() == '.') name.remove_suffix(1);
  return std::string(name);
}

}  // namespace

std::string TitleToFolderName(std::string_view title, const CodePage& codePage) {
  // Control characters and direction marks could make the folder display as another name.
  const std::string visible = RemoveControlChars(title, codePage);
  const std::string_view trimmed =
      trimBlanksAndControls(beforeFirstDash(trimBlanksAndControls(visible), codePage));
  const std::string replaced =
      withoutPathBytes(replaceForbiddenChars(std::string(trimmed), codePage), codePage);
  return withoutTrailingDots(CutToBytes(replaced, kMaxFolderNameBytes, codePage));
}

}  // namespace morvane
