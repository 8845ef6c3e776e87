#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/session/SessionKind.h"

namespace morvane {

// What the backends need from the program that builds them.
struct DesktopOptions {
  // Tells when a key press belongs to our own open menu instead of a hot key.
  std::function<bool()> ownKeyboard;
  // Tells this copy's run-time key bindings apart from those of other copies.
  std::string copyName;
  // Where the keys bound at run time are written down, for the next start to remove those a
  // killed copy left.
  std::string bindingRecordPath;
};

// Sets up the toolkit for the session; call before the application object is made. Under
// XWayland the toolkit must speak X11 with the X11 services; on a served Wayland compositor it
// speaks Wayland, falling back to X11 when its Wayland plugin is missing.
void PrepareToolkitFor(SessionKind kind);

// The services of the session. Throws std::runtime_error when they cannot be had.
std::unique_ptr<Desktop> BuildDesktop(SessionKind kind, const DesktopOptions& options);

}  // namespace morvane
