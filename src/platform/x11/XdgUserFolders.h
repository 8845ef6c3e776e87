#pragma once

#include <string>

namespace morvane {

// The user's folders as the freedesktop conventions name them; none ends with a separator.
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string XdgConfigHome();
// What `xdg-user-dir PICTURES` answers; ~/Pictures when it answers nothing or only the home
// folder (which is how a desktop says that a user folder is not set).
std::string XdgPicturesFolder();

}  // namespace morvane
