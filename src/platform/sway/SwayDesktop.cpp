/*
 * Puts together the services of a sway session.
 */
#include "platform/sway/SwayDesktop.h"

#include "platform/wayland/SeatKeymap.h"

namespace morvane {

// Members are built in the order the class declares them, so connection_ must stay ahead of the
// services that take it.
SwayDesktop::SwayDesktop(const std::string& socketPath, std::string copyName,
                         std::string bindingRecordPath)
    : windows_(socketPath),
      copier_(connection_),
      screen_(windows_, copier_),
      hotKeys_(socketPath, std::move(copyName), std::move(bindingRecordPath)),
      clipboard_(connection_),
      keyboardKeys_(SeatKeymap(connection_)) {
  connection_.dispatchEventsInQtLoop();
}

}  // namespace morvane
