#pragma once

#include <string>

#include "platform/wayland/WaylandConnection.h"

namespace morvane {

// The keyboard layout the compositor gives its clients' keyboards (XKB's text form), so that keys
// are named as the desktop has them; empty when the seat has no keyboard or sends no layout.
std::string SeatKeymap(WaylandConnection& connection);

}  // namespace morvane
