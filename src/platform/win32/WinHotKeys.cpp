#include "platform/win32/WinHotKeys.h"

namespace morvane {

// The seam numbers its modifiers as the system does: Alt 1, Ctrl 2, Shift 4.
static_assert(kModAlt == MOD_ALT && kModControl == MOD_CONTROL && kModShift == MOD_SHIFT);

WinHotKeys::WinHotKeys()
    : window_([this](UINT message, WPARAM wParam, LPARAM) { return onMessage(message, wParam); }) {}

WinHotKeys::~WinHotKeys() {
  for (const int id : registered_) UnregisterHotKey(window_.handle(), id);
}

// A second registration under the same identifier would add to the first, so it replaces it.
bool WinHotKeys::grab(int id, unsigned modifiers, unsigned virtualKey) {
  release(id);
  const unsigned systemModifiers = (modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT)) | MOD_NOREPEAT;
  if (!RegisterHotKey(window_.handle(), id, systemModifiers, virtualKey)) return false;
  registered_.insert(id);
  return true;
}

bool WinHotKeys::release(int id) {
  if (!registered_.erase(id)) return false;
  return UnregisterHotKey(window_.handle(), id) != 0;
}

std::optional<LRESULT> WinHotKeys::onMessage(UINT message, WPARAM wParam) {
  if (message != WM_HOTKEY) return std::nullopt;
  if (onPress_) onPress_(static_cast<int>(wParam));
  return 0;
}

}  // namespace morvane
