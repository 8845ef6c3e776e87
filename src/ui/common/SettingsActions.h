#pragma once

#include <functional>

namespace morvane {

// What the settings dialog's buttons and pickers hand over to the controller.
struct SettingsActions {
  std::function<void()> ok;
  std::function<void()> cancel;
  std::function<void()> saveFolderButton;
  std::function<void()> soundFileButton;
  std::function<void()> soundFileDblClick;
  // A click in the file-format or the priority group.
  std::function<void()> modesClick;
};

}  // namespace morvane
