#pragma once

#include <QDBusConnection>
#include <QImage>

namespace morvane {

// The desktop's Screenshot portal, asked for the whole screen without a dialog. The first
// picture may wait for the user to allow it, which the desktop gives up on after some 25 s.
class ScreenshotPortal {
 public:
  static constexpr char kService[] = "org.freedesktop.portal.Desktop";
  static constexpr int kAnswerTimeoutMs = 30000;

  // Whether the session bus has the portal running or can start it.
  static bool offered(const QDBusConnection& bus);

  // Opens the toolkit's session-bus connection, whose signals wait for the event loop's first
  // turn after it is opened: made before the loop runs, so that a picture asked for in the
  // middle of a turn hears the portal's answer.
  ScreenshotPortal();

  // The picture of every monitor; the file the portal wrote it into is removed at once. Throws
  // std::runtime_error with the user's message when there is no picture.
  QImage take();
};

}  // namespace morvane
