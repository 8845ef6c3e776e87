#pragma once

#include <optional>
#include <string>

namespace morvane {

// What the controller needs of the settings dialog. The dialog edits the controller's
// CaptureSettings in place; the controller decides when it is shown and hidden.
class SettingsView {
 public:
  virtual ~SettingsView() = default;
  // Shows the dialog (or raises it when it is already shown).
  virtual void showSettings() = 0;
  virtual void hideSettings() = 0;
  virtual bool settingsShown() const = 0;
  // The settings record changed behind the dialog's back (a restore, a picker): re-read every
  // control from it.
  virtual void reloadSettings() = 0;
  // The folder picker and the wave-file dialog: the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> pickFolder(const std::string& current) = 0;
  virtual std::optional<std::string> pickSoundFile(const std::string& current) = 0;
};

}  // namespace morvane
