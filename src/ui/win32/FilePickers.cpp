/*
 * Runs the shell's folder browser and the common open-file dialog, both modal to the owner window.
 * Each picker returns the chosen path, or nullopt both when the user cancels and when the call
 * fails. The folder browser is set up through onBrowserEvent, which gets its data from
 * PickFolder's stack.
 */
#include "ui/win32/FilePickers.h"

#include <commdlg.h>
#include <shlobj.h>

#include <memory>

namespace morvane {
namespace {

// The shell allocates item lists with the COM task allocator, so they must be freed by it and not
// by delete.
struct ItemListFree {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

struct BrowserStart {
  HWND owner;
  const ITEMIDLIST* selected;
};

int CALLBACK onBrowserEvent(HWND browser, UINT event, LPARAM, LPARAM data) {
  if (event != BFFM_INITIALIZED) return 0;
  const auto& start = *reinterpret_cast<const BrowserStart*>(data);
  if (start.selected) {
    // FALSE marks the last argument as an item list; TRUE would mean a path string.
    SendMessageW(browser, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(start.selected));
  }
  POINT corner{0, 0};
  ClientToScreen(start.owner, &corner);
  SetWindowPos(browser, nullptr, corner.x, corner.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

}  // namespace

std::optional<std::wstring> PickFolder(HWND owner) {
  ITEMIDLIST* drives = nullptr;
  SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &drives);
  const ItemList drivesList(drives);
  // The list stays null if the lookup failed, and the browser then opens without a preselection.
  BrowserStart start{owner, drives};
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = onBrowserEvent;
  browse.lParam = reinterpret_cast<LPARAM>(&start);
  const ItemList chosen(SHBrowseForFolderW(&browse));
  SetForegroundWindow(owner);
  if (!chosen) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  // Fails for an item that has no path in the file system.
  if (!SHGetPathFromIDListW(chosen.get(), path)) return std::nullopt;
  return std::wstring(path);
}

std::optional<std::wstring> PickWaveFile(HWND owner) {
  std::wstring path(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The literal's own terminator supplies the second null that ends the filter list.
  static constexpr wchar_t kFilter[] = L"Waveファイル(*.wav)\0*.wav\0";
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = L"wav";
  // The program's files are found beside it, never through the current folder; the dialog is
  // still kept from moving it.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  // Cuts the 32768-character buffer at the first null, leaving just the path.
  path.resize(path.find(L'\0'));
  return path;
}

}  // namespace morvane
