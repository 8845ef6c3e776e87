#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <set>

#include "platform/HotKeys.h"
#include "platform/ShortCut.h"

namespace morvane {

struct DecodedShortCut {
  unsigned Modifiers = 0;  // HotKeyModifier bits
  unsigned Key = 0;        // virtual-key code
  bool operator==(const DecodedShortCut&) const = default;
};

// Global hot keys held under identifiers; each press fires `OnHotKey` with the identifier.
class THookHotKey {
 public:
  using THotKeyEvent = std::function<void(THookHotKey& Sender, int Index)>;
  using ErrorReport = std::function<void(const std::exception&)>;
  using BringOwnerToFront = std::function<void()>;

  // `reportError` receives what `OnHotKey` throws, so one failed press leaves the next working.
  THookHotKey(HotKeys& hotKeys, ErrorReport reportError, BringOwnerToFront bringOwnerToFront = {});
  virtual ~THookHotKey();
  THookHotKey(const THookHotKey&) = delete;
  THookHotKey& operator=(const THookHotKey&) = delete;

  // Before each event, bring the owner's window to the foreground.
  bool Activate = true;
  THotKeyEvent OnHotKey;

  // True when the system accepts the combination under `Id`.
  bool RegisterKey(int Id, TShortCut Value);
  // True when `Id` had a registration and it was removed.
  bool UnregisterKey(int Id);
  // Unregisters, then registers; true only when both succeeded.
  bool ReplaceKey(int Id, TShortCut Value);
  // `ReplaceKey` when enabled, `UnregisterKey` otherwise; the result of the one called.
  bool ApplyKey(int Id, TShortCut Value, bool Enabled);

  static DecodedShortCut DecodeShortCut(TShortCut Value);

  virtual void DoHotKey(int Index);

 private:
  void handlePress(int Index);

  HotKeys& hotKeys_;
  ErrorReport reportError_;
  BringOwnerToFront bringOwnerToFront_;
  std::set<int> registered_;
};

}  // namespace morvane
