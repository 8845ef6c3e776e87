// The desktop's Screenshot portal asked once, as the program asks it without our GNOME Shell
// extension, for the benchmark to time the program against:
//
//   portal-picture
//
// Prints the microseconds from the call to the decoded picture (the portal's file read and
// removed), then the picture's width and height. Exits 1 when the portal gives no picture.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <exception>

#include "platform/gnome/ScreenshotPortal.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  try {
    QElapsedTimer timer;
    timer.start();
    const QImage picture = morvane::ScreenshotPortal::take();
    std::printf("%lld %d %d\n", timer.nsecsElapsed() / 1000, picture.width(), picture.height());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "portal-picture: %s\n", error.what());
    return 1;
  }
}
