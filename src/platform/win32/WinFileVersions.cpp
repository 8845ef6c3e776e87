/*
 * Loads a file's version resource into memory and looks up a fixed set of strings in its first
 * listed language. firstStringTable() builds the path prefix that versionStrings() joins with each
 * name. The pointers VerQueryValueW gives lead into the loaded block, so the values are copied out
 * before it goes.
 */
#include "platform/win32/WinFileVersions.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <vector>

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {
namespace {

constexpr std::array<const wchar_t*, 6> kNames = {L"FileVersion",    L"ProductVersion",
                                                  L"ProductName",    L"FileDescription",
                                                  L"LegalCopyright", L"CompanyName"};

// The strings are kept per language and code page; the first pair the file lists is read.
std::wstring firstStringTable(const std::vector<char>& block) {
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT size = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &size) ||
      size < sizeof(Translation)) {
    return {};
  }
  wchar_t table[64];
  // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\, to which a name such as
  // ProductName is added.
  std::swprintf(table, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language,
                translations[0].codePage);
  return table;
}

}  // namespace

// Gives nothing when the file has no readable version resource or lists no language; a single
// string that is missing or empty is only left out of the result.
std::optional<VersionStrings> WinFileVersions::versionStrings(const std::string& file) {
  const std::wstring name = WideName(file);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, block.data())) return std::nullopt;
  const std::wstring table = firstStringTable(block);
  if (table.empty()) return std::nullopt;
  VersionStrings strings;
  for (const wchar_t* key : kNames) {
    wchar_t* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), (table + key).c_str(), reinterpret_cast<void**>(&value),
                       &length) &&
        length > 0) {
      // The length counts the closing null, so "1.2" is reported as 4 and 3 characters are kept.
      strings[NarrowName(key)] = NarrowName(std::wstring_view(value, length - 1));
    }
  }
  return strings;
}

}  // namespace morvane
