#pragma once

#include <string>
#include <vector>

namespace morvane {

// The families of desktop sessions a backend serves.
enum class SessionKind {
  X11,          // an X11 session
  Sway,         // a wlroots compositor with sway's IPC
  Kde,          // KWin, KDE Plasma's compositor
  Gnome,        // GNOME Shell with our own extension serving us
  GnomePortal,  // GNOME Shell before our extension serves us: pictures through the portal
  XWayland,     // a Wayland session no backend serves: the X11 backend through XWayland
};

// What the session shows of itself before any service is built.
struct SessionFacts {
  bool waylandDisplay = false;  // WAYLAND_DISPLAY is set
  bool swayAnswers = false;     // sway's IPC socket (SWAYSOCK) answers
  std::vector<std::string> waylandGlobals;
  std::string currentDesktop;     // XDG_CURRENT_DESKTOP
  bool kwinScreenShots = false;   // KWin offers its screenshot interface on the session bus
  bool shellExtension = false;    // our GNOME Shell extension serves us on the session bus
  bool screenshotPortal = false;  // the session bus has the Screenshot portal or can start it
};

SessionKind ChooseSessionKind(const SessionFacts& facts);

// Reads the facts of the session this program runs in.
SessionFacts ReadSessionFacts();

// A GNOME session's shell whose extension does not serve us yet.
bool WantsShellExtension(const SessionFacts& facts);

// On GNOME, brings our shell extension to serve us where it can (see SetUpShellExtension) and
// updates `facts`; returns what the user must be told of it, empty when it serves.
std::string PrepareShellExtension(SessionFacts& facts);

// What the user must be told once at start about features the session lacks; empty when
// everything works: under XWayland or GNOME's portal, what is lost and how the hot keys can
// still be had, after `before` (what stands in the way of a better backend).
std::string SessionNotice(SessionKind kind, const std::string& before = {});

}  // namespace morvane
