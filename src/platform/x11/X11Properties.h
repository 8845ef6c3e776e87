#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace morvane {

// Window property reads. Each answers empty when the window or the property is missing or has
// another type; run them under a ScopedXErrorTrap, since the window may vanish at any time.

// The items of a 32-bit property (CARDINAL, ATOM, WINDOW), which Xlib hands out as longs.
std::vector<unsigned long> ReadLongs(Display* display, Window window, Atom property, Atom type);
// An 8-bit property as bytes.
std::optional<std::string> ReadBytes(Display* display, Window window, Atom property, Atom type);
// WM_NAME in whatever encoding it was set (Latin-1 or compound text), as UTF-8.
std::optional<std::string> ReadWmNameAsUtf8(Display* display, Window window);

}  // namespace morvane
