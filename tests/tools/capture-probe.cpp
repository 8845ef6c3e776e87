// Takes one shot with the real X11 services and writes it as a Windows bitmap:
//
//   capture-probe [--active-window] [--client-area] [--no-cursor] [--socket]
//                 [--foreground WINDOW] FILE.bmp
//
// prints the image's size as WIDTHxHEIGHT ("0x0" for an empty shot, which writes an empty file).
// --socket reads the pixels without shared memory. --foreground names the window the shot
// starts from instead of the active one: a window manager moves the focus away from a window
// as it is minimised, so only this way can a test start from a minimised window.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "capture/ScreenGrabber.h"
#include "imaging/BmpWriter.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ScreenPixels.h"
#include "platform/x11/X11WindowSystem.h"

namespace {

using namespace morvane;

class GivenForeground : public X11WindowSystem {
 public:
  GivenForeground(X11Display& display, WindowId foreground)
      : X11WindowSystem(display), foreground_(foreground) {}
  WindowId foregroundWindow() override {
    return foreground_ ? foreground_ : X11WindowSystem::foregroundWindow();
  }

 private:
  WindowId foreground_;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: capture-probe [--active-window] [--client-area] [--no-cursor] [--socket] "
               "[--foreground WINDOW] FILE.bmp\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  bool activeWindow = false, clientArea = false, cursor = true, socket = false;
  WindowId foreground = 0;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--active-window") {
      activeWindow = true;
    } else if (arg == "--client-area") {
      clientArea = true;
    } else if (arg == "--no-cursor") {
      cursor = false;
    } else if (arg == "--socket") {
      socket = true;
    } else if (arg == "--foreground" && i + 1 < argc) {
      foreground = std::strtoull(argv[++i], nullptr, 0);
    } else if (arg.starts_with("--") || !file.empty()) {
      usage();
    } else {
      file = arg;
    }
  }
  if (file.empty()) usage();

  try {
    X11Display display;
    GivenForeground windows(display, foreground);
    X11ScreenPixels screen(display, socket ? X11ScreenPixels::Transport::Socket
                                           : X11ScreenPixels::Transport::SharedMemory);
    TScreenGrabber shot(windows, screen);
    shot.ActiveWindow = activeWindow;
    shot.ClientArea = clientArea;
    shot.IncludeMouseCursor = cursor;
    const TBitmap image = shot.TakeShot();
    WriteBmp(image, file);
    std::printf("%dx%d\n", image.width(), image.height());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "capture-probe: %s\n", error.what());
    return 1;
  }
}
