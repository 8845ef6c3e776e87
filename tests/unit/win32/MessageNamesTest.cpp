// Message texts are UTF-8; the names they carry come from the system in its code page, Shift-JIS
// on a Japanese system and Windows-1252 on a Western one. The message box must show both right.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "imaging/ImagingErrors.h"
#include "settings/FileErrors.h"
#include "text/FileNames.h"
#include "ui/win32/UiText.h"

namespace morvane {
namespace {

struct NameCase {
  unsigned codePage;
  std::string name;   // as the system hands it out
  std::wstring wide;  // what the user must read
};

const NameCase kNames[] = {
    // 表 ends with the byte of a backslash; ｶﾒﾗ is three single bytes that are no UTF-8.
    {932, "C:\\\x95\x5C\x8E\xA6\\a.png", L"C:\\\u8868\u793A\\a.png"},
    {932, "C:\\\xB6\xD2\xD7", L"C:\\\uFF76\uFF92\uFF97"},
    {1252, "C:\\Caf\xE9\\\x80.png", L"C:\\Caf\u00E9\\\u20AC.png"},
    // Bytes that happen to read as UTF-8 are still the code page's characters.
    {1252, "C:\\\xC3\xA9", L"C:\\\u00C3\u00A9"},
};

TEST(MessageNames, NamesReadRightInsideMessagesOnEitherCodePage) {
  bool ran = false;
  for (const NameCase& c : kNames) {
    if (c.codePage != GetACP()) continue;
    ran = true;
    const std::wstring reason = UiText(std::strerror(ENOENT));
    EXPECT_EQ(UiText(CannotOpenFile(c.name, ENOENT).what()),
              L"ファイル \"" + c.wide + L"\" を開けません。" + reason)
        << c.name;
    const std::wstring created = UiText(CannotCreateFileError(c.name, ENOENT).what());
    EXPECT_NE(created.find(L"\"" + c.wide + L"\" を作成"), std::wstring::npos) << c.name;
    const std::wstring written = UiText(StreamWriteError(c.name, ENOENT).what());
    EXPECT_EQ(written.find(L"ストリーム"), 0u) << c.name;
    EXPECT_NE(written.find(L"\"" + c.wide + L"\""), std::wstring::npos) << c.name;
  }
  if (!ran) GTEST_SKIP() << "no names for code page " << GetACP();
}

}  // namespace
}  // namespace morvane
