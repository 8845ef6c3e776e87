// The library's paths are UTF-16 on Windows, and it would read the core's bytes as neither the
// system code page nor UTF-8; the conversion is the system's own.
#include "text/FileNames.h"

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {

const char kPathSeparator = '\\';
const std::string_view kUserFolderName = "Morvane";

std::filesystem::path PathOfName(std::string_view name) {
  return std::filesystem::path(WideName(name));
}

std::string NameOfPath(const std::filesystem::path& path) {
  return NarrowName(path.native());
}

std::string NameInMessage(std::string_view name) {
  const std::wstring wide = WideName(name);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace morvane
