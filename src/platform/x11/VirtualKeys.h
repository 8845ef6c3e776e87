#pragma once

#include <X11/X.h>

#include <string>

namespace morvane {

// The keysym a hot key's virtual-key code (Windows numbering) stands for, NoSymbol when the key
// has no counterpart here. Letters give their lower-case keysym, punctuation the unshifted symbol
// of the US layout, which is what the virtual-key codes are named after.
KeySym keysymOfVirtualKey(unsigned virtualKey);

// The other way round: the virtual key whose keysym `keysym` is, 0 when there is none.
unsigned virtualKeyOfKeysym(KeySym keysym);

// The name of a virtual key as its keysym is called, with the printable ones shown as the
// character they type in upper case and the keypad's as "Num ...".
std::string nameOfVirtualKey(unsigned virtualKey);

}  // namespace morvane
