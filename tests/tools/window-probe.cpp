// Asks the real X11 window system one question and prints the answer:
//
//   window-probe foreground              the foreground window's id (0: none)
//   window-probe list                    every top-level window, topmost first: id, then the
//                                        flags visible, minimised, taskbar as 0/1
//   window-probe rects WINDOW            "window L T R B" and "client L T R B", or "none"
//   window-probe title WINDOW            the UTF-8 title
//   window-probe class WINDOW            the class
//   window-probe front WINDOW            brings it to the front; exit code 1 when refused
//
// Rectangles are relative to the primary monitor.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "platform/x11/X11Display.h"
#include "platform/x11/X11WindowSystem.h"

namespace {

using namespace morvane;

void printRect(const char* name, const std::optional<Rect>& rect) {
  if (rect) {
    std::printf("%s %d %d %d %d\n", name, rect->left, rect->top, rect->right, rect->bottom);
  } else {
    std::printf("%s none\n", name);
  }
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: window-probe foreground | list | (rects|title|class|front) WINDOW\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage();
  const std::string question = argv[1];
  const WindowId window = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 0;
  try {
    X11Display display;
    X11WindowSystem windows(display);
    if (question == "foreground") {
      std::printf("%llu\n", static_cast<unsigned long long>(windows.foregroundWindow()));
    } else if (question == "list") {
      for (const WindowId id : windows.topLevelWindows()) {
        std::printf("%llu %d %d %d\n", static_cast<unsigned long long>(id), windows.isVisible(id),
                    windows.isMinimised(id), windows.isTaskbar(id));
      }
    } else if (argc != 3) {
      usage();
    } else if (question == "rects") {
      printRect("window", windows.windowRect(window));
      printRect("client", windows.clientRect(window));
    } else if (question == "title") {
      std::printf("%s\n", windows.windowTitle(window).c_str());
    } else if (question == "class") {
      std::printf("%s\n", windows.windowClass(window).c_str());
    } else if (question == "front") {
      return windows.bringToFront(window) ? 0 : 1;
    } else {
      usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window-probe: %s\n", error.what());
    return 1;
  }
}
