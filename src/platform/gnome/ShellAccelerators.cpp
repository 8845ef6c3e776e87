/*
 * Builds the accelerator text from the modifier prefixes, in a fixed order, and the keysym's name.
 */
#include "platform/gnome/ShellAccelerators.h"

#include <X11/Xlib.h>

#include "platform/HotKeys.h"
#include "platform/x11/VirtualKeys.h"

namespace morvane {

std::string ShellAccelerator(unsigned modifiers, unsigned virtualKey) {
  const KeySym keysym = keysymOfVirtualKey(virtualKey);
  const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
  // Covers both a key without a keysym and a keysym without a name; GnomeHotKeys::grab refuses the
  // empty text.
  if (!name) return {};
  std::string accelerator;
  if (modifiers & kModControl) accelerator += "<Control>";
  if (modifiers & kModShift) accelerator += "<Shift>";
  if (modifiers & kModAlt) accelerator += "<Alt>";
  return accelerator + name;
}

}  // namespace morvane
