#pragma once

namespace morvane {

// The program's name as the user sees it in the tray tip and the version box.
inline constexpr const char* kApplicationTitle = "Morvane";

}  // namespace morvane
