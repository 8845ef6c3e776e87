// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include "platform/session/ChooseDesktop.h"

#include <cstdlib>

#include "platform/gnome/GnomeDesktop.h"
#include "platform/gnome/GnomePortalDesktop.h"
#include "platform/kde/KdeDesktop.h"
#include "platform/sway/SwayDesktop.h"
#include "platform/sway/SwayIpc.h"
#include "platform/x11/X11Desktop.h"

namespace morvane {

void PrepareToolkitFor(SessionKind kind) {
  switch (kind) {
    case SessionKind::X11:
      break;
    case SessionKind::XWayland:
      // The final 1 replaces a platform already set in the environment, since the X11 services
      // need a toolkit on X11.
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      break;
    case SessionKind::Sway:
    case SessionKind::Kde:
    case SessionKind::Gnome:
    case SessionKind::GnomePortal:
      // The final 0 keeps a platform already set in the environment; otherwise Qt tries the listed
      // ones in order.
      setenv("QT_QPA_PLATFORM", "wayland;xcb", 0);
      break;
  }
}

// Only the session's own backend is constructed, so an exception from its constructor reaches the
// caller. Both X11 kinds leave the switch and share the backend after it.
std::unique_ptr<Desktop> BuildDesktop(SessionKind kind, const DesktopOptions& options) {
  switch (kind) {
    case SessionKind::Sway:
      return std::make_unique<SwayDesktop>(SwaySocketPath(), options.copyName,
                                           options.bindingRecordPath);
    case SessionKind::Kde:
      return std::make_unique<KdeDesktop>();
    case SessionKind::Gnome:
      return std::make_unique<GnomeDesktop>();
    case SessionKind::GnomePortal:
      return std::make_unique<GnomePortalDesktop>();
    case SessionKind::X11:
    case SessionKind::XWayland:
      break;
  }
  return std::make_unique<X11Desktop>(options.ownKeyboard);
}

}  // namespace morvane
