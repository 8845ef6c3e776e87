#include "platform/x11/X11HotKeys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <utility>

#include "platform/x11/VirtualKeys.h"
#include "platform/x11/X11KeyboardMap.h"

namespace morvane {

namespace {

constexpr unsigned kKeyboardModifierBits = ShiftMask | LockMask | ControlMask | Mod1Mask |
                                           Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;

// One bit: a grab on two would need both held at once.
unsigned altMask(const X11KeyboardMap& keyboard) {
  for (const KeySym alt : {XK_Alt_L, XK_Alt_R}) {
    if (const unsigned mask = keyboard.modifierMaskOf(alt)) return mask & (~mask + 1);
  }
  return Mod1Mask;
}

// A grab names its modifiers exactly, so a lock key that is on would hide the press from it:
// every combination of CapsLock, NumLock and ScrollLock is grabbed as well.
std::vector<unsigned> lockVariants(unsigned lockBits) {
  std::vector<unsigned> variants{0};
  for (unsigned bit = 1; bit <= lockBits; bit <<= 1) {
    if (!(lockBits & bit)) continue;
    const size_t count = variants.size();
    for (size_t i = 0; i < count; ++i) variants.push_back(variants[i] | bit);
  }
  return variants;
}

}  // namespace

X11HotKeys::X11HotKeys(X11Display& display, X11RawInput& rawInput)
    : display_(display), rawInput_(rawInput), keyboard_(display.get()) {
  watchKeyboardChanges();
  listener_ = display_.addListener([this](XEvent& event) { onEvent(event); });
  watchRawKeys();
}

X11HotKeys::~X11HotKeys() {
  for (int subscription : rawSubscriptions_) rawInput_.unsubscribe(subscription);
  display_.removeListener(listener_);
  for (const auto& [id, keyGrab] : grabs_) ungrab(keyGrab);
  XFlush(display_.get());
}

bool X11HotKeys::grab(int id, unsigned modifiers, unsigned virtualKey) {
  if (grabs_.count(id)) return false;
  KeyGrab wanted = planGrab(modifiers, virtualKey);
  if (wanted.keycodes.empty() || heldByAnotherId(wanted, id)) return false;
  const bool granted = grabAllOrNothing(wanted);
  display_.schedulePump();  // the round trip may have queued events inside Xlib
  if (!granted) return false;
  grabs_.emplace(id, std::move(wanted));
  return true;
}

bool X11HotKeys::release(int id) {
  const auto found = grabs_.find(id);
  if (found == grabs_.end()) return false;
  ungrab(found->second);
  grabs_.erase(found);
  XFlush(display_.get());
  return true;
}

void X11HotKeys::setPressHandler(PressHandler handler) { onPress_ = std::move(handler); }

void X11HotKeys::setOwnKeyboardCheck(std::function<bool()> ownWindowHoldsKeyboard) {
  ownWindowHoldsKeyboard_ = std::move(ownWindowHoldsKeyboard);
}

X11HotKeys::KeyGrab X11HotKeys::planGrab(unsigned modifiers, unsigned virtualKey) const {
  const X11KeyboardMap keyboard(display_.get());
  KeyGrab keyGrab;
  keyGrab.modifiers = modifiers;
  keyGrab.virtualKey = virtualKey;
  if (const KeySym keysym = keysymOfVirtualKey(virtualKey); keysym != NoSymbol) {
    keyGrab.keycodes = keyboard.keycodesTyping(keysym);
  }
  if (modifiers & kModAlt) keyGrab.xModifiers |= altMask(keyboard);
  if (modifiers & kModControl) keyGrab.xModifiers |= ControlMask;
  if (modifiers & kModShift) keyGrab.xModifiers |= ShiftMask;
  keyGrab.lockBits = (LockMask | keyboard.modifierMaskOf(XK_Num_Lock) |
                      keyboard.modifierMaskOf(XK_Scroll_Lock)) &
                     ~keyGrab.xModifiers;
  keyGrab.lockVariants = lockVariants(keyGrab.lockBits);
  return keyGrab;
}

// The server lets a client grab the same key twice, the second grab silently replacing the
// first, so our own identifiers must be kept apart here.
bool X11HotKeys::heldByAnotherId(const KeyGrab& wanted, int id) const {
  for (const auto& [otherId, held] : grabs_) {
    if (otherId == id || held.xModifiers != wanted.xModifiers) continue;
    for (KeyCode keycode : wanted.keycodes) {
      if (std::ranges::find(held.keycodes, keycode) != held.keycodes.end()) return true;
    }
  }
  return false;
}

// Print Screen sits on two keycodes on most keyboards, so every keycode of the keysym is
// grabbed. Another client holding any one of them refuses the whole combination, and what was
// granted meanwhile is given back so that a refusal leaves nothing behind.
bool X11HotKeys::grabAllOrNothing(const KeyGrab& keyGrab) {
  Display* display = display_.get();
  ScopedXErrorTrap trap(display);
  for (KeyCode keycode : keyGrab.keycodes) {
    for (unsigned locks : keyGrab.lockVariants) {
      XGrabKey(display, keycode, keyGrab.xModifiers | locks, display_.root(), False, GrabModeAsync,
               GrabModeAsync);
    }
  }
  if (trap.syncAndCheck()) return true;
  ungrab(keyGrab);
  return false;
}

void X11HotKeys::ungrab(const KeyGrab& keyGrab) {
  for (KeyCode keycode : keyGrab.keycodes) {
    for (unsigned locks : keyGrab.lockVariants) {
      XUngrabKey(display_.get(), keycode, keyGrab.xModifiers | locks, display_.root());
    }
  }
}

// After a keyboard mapping change the keysyms may sit on other keycodes and the lock keys on
// other modifier bits. Typing through another input device announces a "new" keyboard with the
// very same keys, and briefly letting go of a grab then could lose the press that follows, so
// the grabs change only when the keys really moved. A combination that can no longer be grabbed
// stays registered but silent.
void X11HotKeys::grabAgainAfterMappingChange() {
  std::map<int, KeyGrab> plans;
  for (const auto& [id, keyGrab] : grabs_) plans[id] = planGrab(keyGrab.modifiers, keyGrab.virtualKey);
  const auto unchanged = [&](const auto& entry) {
    const KeyGrab& plan = plans[entry.first];
    return plan.keycodes == entry.second.keycodes && plan.xModifiers == entry.second.xModifiers &&
           plan.lockVariants == entry.second.lockVariants;
  };
  if (std::ranges::all_of(grabs_, unchanged)) return;

  for (auto& [id, keyGrab] : grabs_) {
    ungrab(keyGrab);
    keyGrab.keycodes.clear();
  }
  for (auto& [id, keyGrab] : grabs_) {
    KeyGrab& again = plans[id];
    if (heldByAnotherId(again, id) || !grabAllOrNothing(again)) again.keycodes.clear();
    keyGrab = std::move(again);
  }
  XFlush(display_.get());
}

// A connection that uses the keyboard extension (Xlib turns it on when it opens the display) is
// no longer sent the core MappingNotify: it hears of new mappings only through the extension's
// own events, and only when it asks for them.
void X11HotKeys::watchKeyboardChanges() {
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_.get(), &opcode, &xkbEventBase_, &error, &major, &minor)) return;
  constexpr unsigned kChanges = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
  XkbSelectEvents(display_.get(), XkbUseCoreKbd, kChanges, kChanges);
}

bool X11HotKeys::isMappingChange(XEvent& event) const {
  if (event.type == MappingNotify) {
    if (event.xmapping.request == MappingPointer) return false;
    XRefreshKeyboardMapping(&event.xmapping);
    return true;
  }
  if (xkbEventBase_ < 0 || event.type != xkbEventBase_) return false;
  const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
  return xkb.any.xkb_type == XkbMapNotify || xkb.any.xkb_type == XkbNewKeyboardNotify;
}

void X11HotKeys::onEvent(XEvent& event) {
  if (isMappingChange(event)) {
    keyboard_ = X11KeyboardMap(display_.get());
    if (!grabs_.empty()) grabAgainAfterMappingChange();
    return;
  }
  if (event.type != KeyPress || event.xkey.window != display_.root()) return;
  if (const auto id = idOfCombination(event.xkey.keycode, event.xkey.state)) {
    lastPassivePress_ = {event.xkey.time, event.xkey.keycode};
    if (onPress_) onPress_(*id);
  }
}

std::optional<int> X11HotKeys::idOfCombination(unsigned keycode, unsigned modifierState) const {
  for (const auto& [id, keyGrab] : grabs_) {
    const unsigned held = modifierState & kKeyboardModifierBits & ~keyGrab.lockBits;
    if (held == keyGrab.xModifiers &&
        std::ranges::find(keyGrab.keycodes, keycode) != keyGrab.keycodes.end()) {
      return id;
    }
  }
  return std::nullopt;
}

void X11HotKeys::watchRawKeys() {
  for (const int type : {XI_RawKeyPress, XI_RawKeyRelease}) {
    if (const int subscription = rawInput_.subscribe(
            type, [this](const X11RawInput::Event& event) { onRawKey(event); })) {
      rawSubscriptions_.push_back(subscription);
    }
  }
}

// Raw events carry no modifier state, so the keys held are followed here; the state a press
// is matched against is the one before the key itself went down, as in a core event.
void X11HotKeys::onRawKey(const X11RawInput::Event& event) {
  const auto keycode = static_cast<unsigned>(event.detail);
  if (keycode >= keysDown_.size()) return;
  if (event.type == XI_RawKeyRelease) {
    keysDown_.reset(keycode);
    return;
  }
  const unsigned held = modifiersHeld();
  keysDown_.set(keycode);
  const auto id = idOfCombination(keycode, held);
  if (!id || (ownWindowHoldsKeyboard_ && ownWindowHoldsKeyboard_())) return;
  if (passiveGrabHasPress(event.time, static_cast<KeyCode>(keycode))) return;
  if (onPress_) onPress_(*id);
}

unsigned X11HotKeys::modifiersHeld() const {
  unsigned held = 0;
  for (unsigned keycode = 0; keycode < keysDown_.size(); ++keycode) {
    if (keysDown_[keycode]) held |= keyboard_.modifierMaskOfKeycode(static_cast<KeyCode>(keycode));
  }
  return held;
}

// The server sends the raw event and the event of our passive grab for one press together, the
// raw one first. Once a round trip has brought in everything sent before it, the passive grab's
// event is either in the queue already or was never sent because another client holds the
// keyboard.
bool X11HotKeys::passiveGrabHasPress(Time time, KeyCode keycode) {
  const PressStamp stamp{time, keycode};
  if (lastPassivePress_ == stamp) return true;
  struct Search {
    Window root;
    PressStamp stamp;
    bool found;
  } search{display_.root(), stamp, false};
  const auto lookAtEach = [](Display*, XEvent* queued, XPointer argument) -> int {
    auto* search = reinterpret_cast<Search*>(argument);
    if (queued->type == KeyPress && queued->xkey.window == search->root &&
        PressStamp{queued->xkey.time, queued->xkey.keycode} == search->stamp) {
      search->found = true;
    }
    return False;  // leaves every event in the queue
  };
  XSync(display_.get(), False);
  XEvent unused;
  XCheckIfEvent(display_.get(), &unused, lookAtEach, reinterpret_cast<XPointer>(&search));
  display_.schedulePump();
  return search.found;
}

}  // namespace morvane
