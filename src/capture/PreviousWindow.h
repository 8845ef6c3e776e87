#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/WindowSystem.h"

namespace morvane {

// What ActivateApp hands to EnumAppWindow: the window found (0 while none), and what to match:
// a title prefix, or, with an empty title, a process (a negative one matches nothing).
struct TApp {
  WindowId Wnd = 0;
  int ProcessId = 0;
  std::string Title;
};

// How ActivateApp waits for the window to come to the front: it checks again after each turn of
// `processEvents`, which handles what waits for the main thread meanwhile, and gives up after
// `timeout`, or as soon as a turn returns false (the program is ending).
struct ForegroundWait {
  Clock& clock;
  std::function<bool()> processEvents;
  std::chrono::milliseconds timeout{2000};
};

// The title of the window the user worked in before reaching for the tray: the topmost visible
// window that is neither this program's nor a panel or the desktop. Empty when there is none.
std::string PreviousWindowTitle(WindowSystem& windows);

// Finds a top-level window (a whole title or class equal ignoring case first, then the first
// window whose title begins with `title` exactly, or, with no title, the first of `processId`),
// brings it to the front and waits until it is there. False when none was found, the window
// system refused, or the wait ran out.
bool ActivateApp(WindowSystem& windows, const std::string& title, const std::string& className,
                 int processId, const ForegroundWait& wait);

// One step of the enumeration: false (stop) once `window` matches and is stored in `app`.
bool EnumAppWindow(WindowSystem& windows, WindowId window, TApp& app);

}  // namespace morvane
