#include <QApplication>

#include "ui/QuitOnSignal.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Morvane");
  QApplication::setQuitOnLastWindowClosed(false);
  morvane::QuitOnTerminationSignals();
  return QApplication::exec();
}
