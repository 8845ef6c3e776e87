#pragma once

#include <X11/X.h>

namespace morvane {

// The keysym a hot key's virtual-key code (Windows numbering) stands for, NoSymbol when the key
// has no counterpart here. Letters give their lower-case keysym, punctuation the unshifted symbol
// of the US layout, which is what the virtual-key codes are named after.
KeySym keysymOfVirtualKey(unsigned virtualKey);

}  // namespace morvane
