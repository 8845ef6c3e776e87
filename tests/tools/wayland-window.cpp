// A plain window of one colour for the Wayland end-to-end tests, drawn by the toolkit:
//   wayland-window TITLE RRGGBB WIDTH HEIGHT [PNG]
// It prints "shown" once the window is on screen and stays until it is ended. Given PNG, the key
// C pressed in the window puts that file on the clipboard as image/png, as a program copies
// while it has the focus, and prints "copied".
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class Window : public QWidget {
 public:
  explicit Window(QString copied) : copied_(std::move(copied)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (copied_.isEmpty() || event->key() != Qt::Key_C) return QWidget::keyPressEvent(event);
    QFile file(copied_);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "wayland-window: cannot read %s\n", qPrintable(copied_));
      return;
    }
    auto* data = new QMimeData;
    data->setData("image/png", file.readAll());
    QApplication::clipboard()->setMimeData(data);
    std::printf("copied\n");
    std::fflush(stdout);
  }

 private:
  QString copied_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: wayland-window TITLE RRGGBB WIDTH HEIGHT [PNG]\n");
    return 2;
  }
  // The compositor draws the title bar, so the client area is exactly the window's surface.
  qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  QApplication application(argc, argv);
  Window window(argc == 6 ? QString::fromLocal8Bit(argv[5]) : QString());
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
