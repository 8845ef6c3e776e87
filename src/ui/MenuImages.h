#pragma once

#include <QIcon>

#include <string_view>

namespace morvane {

// The 16 x 16 picture beside a tray menu item, drawn in code; an empty icon for items without one.
QIcon MenuImage(std::string_view itemName);

}  // namespace morvane
