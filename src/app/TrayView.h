#pragma once

#include <string>

namespace morvane {

enum class BalloonIcon { None = 0, Information = 1, Warning = 2, Error = 3 };

// What the controller needs of the tray icon. The toolkit side draws the menu from the
// controller's TrayMenuModel and reports clicks and mouse presses back.
class TrayView {
 public:
  virtual ~TrayView() = default;
  virtual void setHint(const std::string& hint) = 0;
  // Replaces any balloon showing; title and text are cut to 63 and 255 bytes.
  virtual void showBalloon(const std::string& title, const std::string& text, BalloonIcon icon,
                           int timeoutSeconds) = 0;
  // The menu model changed; redraw the menu from it.
  virtual void menuChanged() = 0;
  // A message box of the information kind with one OK button.
  virtual void showInformation(const std::string& text) = 0;
};

}  // namespace morvane
