// A plain window of one colour for the Wayland end-to-end tests, drawn by the toolkit:
//   wayland-window TITLE RRGGBB WIDTH HEIGHT
// It prints "shown" once the window is on screen and stays until it is ended.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: wayland-window TITLE RRGGBB WIDTH HEIGHT\n");
    return 2;
  }
  // The compositor draws the title bar, so the client area is exactly the window's surface.
  qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(argv[1]));
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(QStringLiteral("#") + argv[2]));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
  window.show();
  QTimer::singleShot(0, [] { std::printf("shown\n"), std::fflush(stdout); });
  return QApplication::exec();
}
