#pragma once

#include <functional>

namespace morvane {

// When the X server goes away, Xlib (for our own connection) and Qt (for its own) end the
// process with exit() from deep inside their event handling: nothing unwinds, so nothing that
// runs as objects are destroyed happens. While one of these lives, `work` runs at such an exit
// (on the thread that calls it) before the process ends; an ordinary return from main destroys
// it first, and it does not run.
class WorkBeforeExit {
 public:
  explicit WorkBeforeExit(std::function<void()> work);
  ~WorkBeforeExit();
  WorkBeforeExit(const WorkBeforeExit&) = delete;
  WorkBeforeExit& operator=(const WorkBeforeExit&) = delete;
};

}  // namespace morvane
