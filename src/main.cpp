// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "app/MorvaneSetup.h"
#include "platform/x11/AlsaSound.h"
#include "platform/x11/ElfFileVersions.h"
#include "platform/x11/PosixProcess.h"
#include "platform/x11/PosixShell.h"
#include "platform/x11/QtClipboard.h"
#include "platform/x11/SystemClock.h"
#include "platform/x11/SystemRandom.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11MouseHook.h"
#include "platform/x11/X11RawInput.h"
#include "platform/x11/X11ScreenPixels.h"
#include "platform/x11/X11WindowSystem.h"
#include "text/LocaleFormats.h"
#include "ui/ErrorReport.h"
#include "ui/QuitOnSignal.h"
#include "ui/TrayIcon.h"

namespace {

constexpr int kTimeCheckerIntervalMs = 10000;
constexpr int kEventTurnMs = 20;

// One turn of a wait that keeps the program responsive: whatever arrives meanwhile is handled.
void processEventsBriefly(morvane::X11Display& display) {
  display.pumpEvents();
  QEventLoop turn;
  QTimer::singleShot(kEventTurnMs, &turn, &QEventLoop::quit);
  turn.exec();
}

int runResident() {
  using namespace morvane;
  X11Display display;
  display.dispatchEventsInQtLoop();
  X11WindowSystem windows(display);
  X11ScreenPixels screen(display);
  X11RawInput rawInput(display);
  X11HotKeys hotKeys(display, rawInput);
  // A press while our own menu is open belongs to the menu.
  hotKeys.setOwnKeyboardCheck([] { return QApplication::activePopupWidget() != nullptr; });
  X11MouseHook mouseHook(display, rawInput);
  QtClipboard clipboard(display);
  AlsaSound sound([] { QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }); });
  PosixShell shell;
  ElfFileVersions versions;
  PosixProcess process;
  SystemClock clock;
  SystemRandom random;

  // Outlives the controller, whose capture worker posts here until it has stopped.
  QObject captureResults;
  TMorvaneSetup setup({windows, screen, hotKeys, clipboard, sound, process, clock, random},
                      UserLocaleFormats(), [] { QApplication::quit(); }, ReportException);
  TrayIcon tray(setup.menu(),
                {[&](const std::string& item) { setup.MenuClick(item); },
                 [&](MouseButton button) { setup.TrayIcon1MouseDown(button); },
                 [&] { setup.TrayIcon1DblClick(); }});
  setup.setTrayView(tray);
  setup.setCommandServices({shell, versions, [&] { processEventsBriefly(display); }});
  setup.setMouseHook(mouseHook);
  setup.setMainThreadWake([&] {
    QMetaObject::invokeMethod(
        &captureResults, [&] { RunReportingErrors([&] { setup.DeliverFinishedCaptures(); }); },
        Qt::QueuedConnection);
  });
  RunReportingErrors([&] { setup.FormCreate(); });

  QTimer timeChecker;
  timeChecker.setInterval(kTimeCheckerIntervalMs);
  QObject::connect(&timeChecker, &QTimer::timeout,
                   [&] { RunReportingErrors([&] { setup.TimeCheckerTimer(); }); });
  timeChecker.start();
  if (TerminationRequested()) return 0;
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Morvane");
  QApplication::setQuitOnLastWindowClosed(false);
  morvane::QuitOnTerminationSignals();
  try {
    return runResident();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: %s\n", error.what());
    return 1;
  }
}
