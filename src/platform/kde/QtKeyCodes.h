#pragma once

namespace morvane {

// The key code KWin's shortcut service takes for a hot key (HotKeyModifier bits, Windows virtual
// key): Qt's key number with Qt's modifier bits; 0 when the key has no Qt counterpart. KWin
// reports Print pressed with Alt as SysReq without the Alt, so that is how such a key is asked.
int QtKeyCode(unsigned modifiers, unsigned virtualKey);

}  // namespace morvane
