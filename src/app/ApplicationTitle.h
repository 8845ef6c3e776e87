#pragma once

namespace morvane {

// The program's name as the user sees it in the tray tip and the version box.
inline constexpr const char* kApplicationTitle = "Morvane";
// Who holds the copyright and the licence it is published under, in the version box and the
// output of --version.
inline constexpr const char* kNoticeLine = "Copyright (C) the Morvane developers, MIT License";

}  // namespace morvane
