#include "platform/win32/WinProcess.h"

#include <windows.h>
#include <knownfolders.h>
#include <lmcons.h>
#include <shlobj.h>

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {
namespace {

DWORD priorityClassOf(PriorityClass priority) {
  switch (priority) {
    case PriorityClass::High:
      return HIGH_PRIORITY_CLASS;
    case PriorityClass::Idle:
      return IDLE_PRIORITY_CLASS;
    case PriorityClass::Normal:
      break;
  }
  return NORMAL_PRIORITY_CLASS;
}

std::string knownFolder(REFKNOWNFOLDERID folder) {
  PWSTR path = nullptr;
  std::string name;
  if (SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) {
    name = NarrowName(path);
  }
  CoTaskMemFree(path);
  return name;
}

}  // namespace

bool WinProcess::setPriority(PriorityClass priority) {
  return SetPriorityClass(GetCurrentProcess(), priorityClassOf(priority)) != 0;
}

std::string WinProcess::userName() {
  wchar_t name[UNLEN + 1];
  DWORD length = UNLEN + 1;
  if (!GetUserNameW(name, &length) || length == 0) return {};
  return NarrowName(std::wstring_view(name, length - 1));
}

// Paths longer than MAX_PATH exist; the buffer grows until the name fits.
std::string WinProcess::executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return NarrowName(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string WinProcess::userConfigFolder() {
  return knownFolder(FOLDERID_RoamingAppData);
}

std::string WinProcess::userPicturesFolder() {
  return knownFolder(FOLDERID_Pictures);
}

}  // namespace morvane
