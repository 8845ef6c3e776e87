#pragma once

#include <string>

namespace morvane {

// Shows a message through the desktop's notification service, for desktops where there is no
// tray for a balloon to come from. False when no notification service answers.
bool NotifyDesktop(const std::string& title, const std::string& text);

}  // namespace morvane
