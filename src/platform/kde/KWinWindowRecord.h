#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace morvane {

// A window as KWin last reported it, in KWin's layout coordinates.
struct KWinWindow {
  WindowId id = 0;
  QString uuid;  // KWin's own name for the window
  std::string title;
  std::string windowClass;
  int pid = -1;
  Rect frame;   // with the title bar and borders, without the shadow around them
  Rect client;  // the program's own area
  bool minimised = false;
  bool shown = false;  // on the desktop in view
  bool taskbar = false;
};

// The windows as the script in KWin last reported them, topmost first. A window keeps its id
// for as long as it is reported; ids are never reused.
class KWinWindowRecord {
 public:
  // Takes a report (the script's JSON text). False, and the record unchanged, when the text is
  // not a report.
  bool take(const QString& report);

  bool received() const { return received_; }
  WindowId active() const { return active_; }
  const std::vector<KWinWindow>& windows() const { return windows_; }
  // Nothing when the window is not in the last report.
  const KWinWindow* find(WindowId id) const;

 private:
  bool received_ = false;
  WindowId active_ = 0;
  std::vector<KWinWindow> windows_;
  std::map<QString, WindowId> ids_;
  WindowId nextId_ = 1;
};

}  // namespace morvane
