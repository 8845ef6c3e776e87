#pragma once

#include <string>

namespace morvane {

// The accelerator the shell grabs for a hot key (HotKeyModifier bits, Windows virtual key):
// "<Control><Shift>F12", the key named as xkb names its keysym; empty when it has no keysym.
std::string ShellAccelerator(unsigned modifiers, unsigned virtualKey);

}  // namespace morvane
