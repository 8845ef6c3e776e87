/*
 * Grabs global hot keys by identifier and turns each press into an OnHotKey event. Presses arrive
 * through the handler set in the constructor, go through handlePress, which catches exceptions,
 * and then DoHotKey. The set of identifiers records which grabs the destructor must give back.
 */
#include "capture/HookHotKey.h"

#include <utility>

namespace morvane {

namespace {
constexpr TShortCut kKeyBits = 0x1FFF;
}  // namespace

THookHotKey::THookHotKey(HotKeys& hotKeys, ErrorReport reportError,
                         BringOwnerToFront bringOwnerToFront)
    : hotKeys_(hotKeys),
      reportError_(std::move(reportError)),
      bringOwnerToFront_(std::move(bringOwnerToFront)) {
  // The handler holds this object's address, which is why the destructor clears it.
  hotKeys_.setPressHandler([this](int id) { handlePress(id); });
}

// The keys die with the component, as they would with a window that owns them.
THookHotKey::~THookHotKey() {
  hotKeys_.setPressHandler({});
  for (int id : registered_) hotKeys_.release(id);
}

bool THookHotKey::RegisterKey(int Id, TShortCut Value) {
  const DecodedShortCut decoded = DecodeShortCut(Value);
  if (!hotKeys_.grab(Id, decoded.Modifiers, decoded.Key)) return false;
  // Recorded only after the grab succeeded, so a refused key is not released later.
  registered_.insert(Id);
  return true;
}

bool THookHotKey::UnregisterKey(int Id) {
  registered_.erase(Id);
  return hotKeys_.release(Id);
}

bool THookHotKey::ReplaceKey(int Id, TShortCut Value) {
  // The new key is tried even if nothing was registered under the identifier; the result is then
  // false although the key may now be held.
  const bool unregistered = UnregisterKey(Id);
  const bool registered = RegisterKey(Id, Value);
  return unregistered && registered;
}

bool THookHotKey::ApplyKey(int Id, TShortCut Value, bool Enabled) {
  return Enabled ? ReplaceKey(Id, Value) : UnregisterKey(Id);
}

DecodedShortCut THookHotKey::DecodeShortCut(TShortCut Value) {
  DecodedShortCut decoded;
  // The low 13 bits are the key; the modifier flags are tested separately.
  decoded.Key = Value & kKeyBits;
  if (Value & kShortCutAlt) decoded.Modifiers |= kModAlt;
  if (Value & kShortCutShift) decoded.Modifiers |= kModShift;
  if (Value & kShortCutCtrl) decoded.Modifiers |= kModControl;
  return decoded;
}

void THookHotKey::DoHotKey(int Index) {
  // Without a listener the owner is not brought to the front either.
  if (!OnHotKey) return;
  if (Activate && bringOwnerToFront_) bringOwnerToFront_();
  OnHotKey(*this, Index);
}

void THookHotKey::handlePress(int Index) {
  try {
    DoHotKey(Index);
  } catch (const std::exception& error) {
    if (reportError_) reportError_(error);
  }
}

}  // namespace morvane
