#pragma once

#include <set>
#include <string>
#include <string_view>

namespace morvane {

// The key combination a hot key (HotKeyModifier bits, Windows virtual key) is bound as
// ("Ctrl+Shift+F12", keys named as xkb names their keysyms); empty when the key has no keysym.
std::string SwayKeyCombo(unsigned modifiers, unsigned virtualKey);

// One spelling of a combination, so that two spellings of the same keys compare equal:
// modifier aliases unified and sorted, case ignored.
std::string NormalisedSwayCombo(std::string_view combo);

// The combinations the configuration binds with `bindsym` in the default mode, normalised, with
// its `set $name value` variables put in.
std::set<std::string> SwayConfigBindings(std::string_view config);

}  // namespace morvane
