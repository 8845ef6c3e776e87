// Asks KWin about its windows the way Morvane does, through the script it runs inside KWin:
//
//   kwin-window-probe list          every window, topmost first: "title|minimised" (0/1), the
//                                   active one marked with a leading "*"
//   kwin-window-probe front TITLE   brings the window of that title to the front and waits
//                                   until KWin reports it active; exit code 1 when it did not
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/kde/KWinWindowReports.h"
#include "platform/kde/KdeScreenPixels.h"
#include "platform/kde/KdeWindowSystem.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutputs.h"

namespace {

using namespace morvane;

int list(KdeWindowSystem& windows) {
  for (const WindowId window : windows.topLevelWindows()) {
    std::printf("%s%s|%d\n", window == windows.foregroundWindow() ? "*" : "",
                windows.windowTitle(window).c_str(), windows.isMinimised(window) ? 1 : 0);
  }
  return 0;
}

int front(KdeWindowSystem& windows, const std::string& title) {
  for (const WindowId window : windows.topLevelWindows()) {
    if (windows.windowTitle(window) == title) return windows.bringToFront(window) ? 0 : 1;
  }
  std::fprintf(stderr, "kwin-window-probe: no window %s\n", title.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::string command = argc > 1 ? argv[1] : "";
  if (!(command == "list" && argc == 2) && !(command == "front" && argc == 3)) {
    std::fprintf(stderr, "usage: kwin-window-probe list | front TITLE\n");
    return 2;
  }
  try {
    WaylandConnection connection;
    WaylandOutputs outputs(connection);
    KdeScreenPixels screen(outputs);
    KdeWindowSystem windows(screen);
    return command == "list" ? list(windows) : front(windows, argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kwin-window-probe: %s\n", error.what());
    return 1;
  }
}
