// The desktop's Screenshot portal asked once, as the program asks it without our GNOME Shell
// extension, for the benchmark to time the program against:
//
//   portal-picture
//
// Prints the microseconds from the call to the decoded picture (the portal's file read and
// removed), then the picture's width and height. Exits 1 when the portal gives no picture.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "platform/gnome/ScreenshotPortal.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  morvane::ScreenshotPortal portal;
  int status = 1;
  // Asked in the middle of a turn of the event loop, as the program asks it.
  QTimer::singleShot(0, [&] {
    try {
      QElapsedTimer timer;
      timer.start();
      const QImage picture = portal.take();
      std::printf("%lld %d %d\n", timer.nsecsElapsed() / 1000, picture.width(), picture.height());
      status = 0;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "portal-picture: %s\n", error.what());
    }
    QCoreApplication::quit();
  });
  QCoreApplication::exec();
  return status;
}
