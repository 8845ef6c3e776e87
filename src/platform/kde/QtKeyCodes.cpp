/*
 * Translates a hot key into one integer holding Qt's key number and modifier bits. The virtual key
 * first becomes an X11 keysym, and the keysym is then matched by range or by table. Zero means no
 * match at each stage and is passed on to the caller.
 */
#include "platform/kde/QtKeyCodes.h"

#include <X11/keysym.h>

#include <Qt>
#include <map>

#include "platform/HotKeys.h"
#include "platform/x11/VirtualKeys.h"

namespace morvane {
namespace {

// Qt's numbers for the keys whose keysyms are not characters.
int qtKeyOfKeysym(KeySym keysym) {
  // Qt numbers these printable keys by their character codes, as the keysyms do, so only
  // lower-case letters need moving: XK_a (0x61) becomes Qt::Key_A (0x41).
  if (keysym >= XK_space && keysym <= XK_asciitilde) {
    // Qt numbers a letter by its upper case.
    return keysym >= XK_a && keysym <= XK_z ? int(keysym - XK_a + Qt::Key_A) : int(keysym);
  }
  if (keysym >= XK_F1 && keysym <= XK_F35) return int(Qt::Key_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
    // The keypad bit keeps these digits apart from the main row: XK_KP_7 becomes Qt::Key_7 with
    // KeypadModifier.
    return int(Qt::Key_0 + (keysym - XK_KP_0)) | Qt::KeypadModifier;
  }
  static const std::map<KeySym, int> kKeys = {
      {XK_Print, Qt::Key_Print},
      {XK_Pause, Qt::Key_Pause},
      {XK_Scroll_Lock, Qt::Key_ScrollLock},
      {XK_Insert, Qt::Key_Insert},
      {XK_Delete, Qt::Key_Delete},
      {XK_Home, Qt::Key_Home},
      {XK_End, Qt::Key_End},
      {XK_Prior, Qt::Key_PageUp},
      {XK_Next, Qt::Key_PageDown},
      {XK_Left, Qt::Key_Left},
      {XK_Up, Qt::Key_Up},
      {XK_Right, Qt::Key_Right},
      {XK_Down, Qt::Key_Down},
      {XK_Escape, Qt::Key_Escape},
      {XK_Tab, Qt::Key_Tab},
      {XK_Return, Qt::Key_Return},
      {XK_BackSpace, Qt::Key_Backspace},
      {XK_KP_Multiply, Qt::Key_Asterisk | Qt::KeypadModifier},
      {XK_KP_Add, Qt::Key_Plus | Qt::KeypadModifier},
      {XK_KP_Separator, Qt::Key_Comma | Qt::KeypadModifier},
      {XK_KP_Subtract, Qt::Key_Minus | Qt::KeypadModifier},
      {XK_KP_Decimal, Qt::Key_Period | Qt::KeypadModifier},
      {XK_KP_Divide, Qt::Key_Slash | Qt::KeypadModifier},
  };
  const auto found = kKeys.find(keysym);
  return found == kKeys.end() ? 0 : found->second;
}

}  // namespace

int QtKeyCode(unsigned modifiers, unsigned virtualKey) {
  int key = qtKeyOfKeysym(keysymOfVirtualKey(virtualKey));
  if (key == 0) return 0;
  // Must come before the modifier bits are added, while key is still a bare number and Alt can
  // still be dropped. Ctrl+Alt+Print ends up as SysReq with Control only.
  if (key == Qt::Key_Print && (modifiers & kModAlt)) {
    key = Qt::Key_SysReq;
    modifiers &= ~unsigned(kModAlt);
  }
  // Qt's modifier bits lie above its key numbers, so both fit in one integer: Ctrl+A is 0x04000000
  // | 0x41.
  if (modifiers & kModAlt) key |= Qt::AltModifier;
  if (modifiers & kModControl) key |= Qt::ControlModifier;
  if (modifiers & kModShift) key |= Qt::ShiftModifier;
  return key;
}

}  // namespace morvane
