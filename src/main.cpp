// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "app/ApplicationTitle.h"
#include "app/CommandLine.h"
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
#include "platform/x11/X11KeyboardKeys.h"
#include "platform/x11/X11MouseHook.h"
#include "platform/x11/X11RawInput.h"
#include "platform/x11/X11ScreenPixels.h"
#include "platform/x11/X11WindowSystem.h"
#include "settings/ProgramFiles.h"
#include "text/LocaleFormats.h"
#include "ui/ErrorReport.h"
#include "ui/InstanceChannel.h"
#include "ui/InstanceCommands.h"
#include "ui/QuitOnSignal.h"
#include "ui/SettingsDialog.h"
#include "ui/TrayIcon.h"
#include "ui/WorkBeforeExit.h"

namespace {

using namespace morvane;

constexpr int kTimeCheckerIntervalMs = 10000;
constexpr int kEventTurnMs = 20;
constexpr int kAlreadyRunningSeconds = 10;

// One turn of a wait that keeps the program responsive: whatever arrives meanwhile is handled.
void processEventsBriefly(morvane::X11Display& display) {
  display.pumpEvents();
  QEventLoop turn;
  QTimer::singleShot(kEventTurnMs, &turn, &QEventLoop::quit);
  turn.exec();
}

// The one place a capture asked for on the command line runs: the file is written when Capture
// returns. A failure goes back to the asker, and into the message box for a user who asked
// through a desktop shortcut and sees no standard error.
void captureOnRequest(TMorvaneSetup& setup, int slot, const InstanceServer::Reply& reply) {
  // The caller hears how its capture ended once the file is written; a failure also shows in our
  // own error box, for callers started from a desktop shortcut that never see their output.
  RunReportingErrors([&] {
    setup.Capture(CaptureKindOfSlot(slot), [reply](const CaptureOutcome& outcome) {
      reply({outcome.written(), outcome.written() ? outcome.path : outcome.error});
    });
  });
}

// A later start of this copy asks for a capture, or only tells that it was made.
void answerRequest(TMorvaneSetup& setup, TrayIcon& tray, const InstanceRequest& request,
                   const InstanceServer::Reply& reply) {
  if (request.kind == InstanceRequest::Kind::Capture) {
    captureOnRequest(setup, request.slot, reply);
    return;
  }
  tray.showBalloon("Morvane", "Morvane は既に起動しています。", BalloonIcon::Information,
                   kAlreadyRunningSeconds);
  reply({true, {}});
}

int runResident(const InstanceChannel& channel) {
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
  // A vanished X server ends the process at once; what was grabbed is written first.
  const WorkBeforeExit writeGrabbed([&] { setup.WriteGrabbedCaptures(); });
  setup.setCommandServices({shell, versions, [&] {
                              processEventsBriefly(display);
                              return !TerminationRequested();
                            }});
  setup.setMouseHook(mouseHook);
  X11KeyboardKeys keyboardKeys(display);
  SettingsDialog dialog(setup.settings(), keyboardKeys,
                        {[&] { setup.bOKClick(); }, [&] { setup.bCancelClick(); },
                         [&] { setup.SaveFolderButtonClick(); },
                         [&] { setup.SoundFileButtonClick(); }, [&] { setup.SoundFileDblClick(); },
                         [&] { setup.UpdateModesMenu(); }});
  dialog.setSysMenu(&tray.menu());
  setup.setSettingsView(dialog);
  setup.setMainThreadWake([&] {
    QMetaObject::invokeMethod(
        &captureResults, [&] { RunReportingErrors([&] { setup.DeliverFinishedCaptures(); }); },
        Qt::QueuedConnection);
  });
  InstanceServer instances(channel, [&](const auto& request, const auto& reply) {
    answerRequest(setup, tray, request, reply);
  });
  RunReportingErrors([&] { setup.FormCreate(); });
  dialog.reloadSettings();
  dialog.setMouseCaptureAvailable(setup.mouseHookInstalled());

  QTimer timeChecker;
  timeChecker.setInterval(kTimeCheckerIntervalMs);
  QObject::connect(&timeChecker, &QTimer::timeout,
                   [&] { RunReportingErrors([&] { setup.TimeCheckerTimer(); }); });
  timeChecker.start();
  if (TerminationRequested()) return 0;
  const int status = QApplication::exec();
  // However the program ends, the captures still in flight are written and whoever asked for
  // one on the command line hears of its file while the channel is still open.
  RunReportingErrors([&] { setup.FinishPendingCaptures(); });
  return status;
}

// A copy is known by its settings file and the display it runs on.
InstanceChannel channelOfThisCopy() {
  PosixProcess process;
  const char* display = std::getenv("DISPLAY");
  return InstanceChannelFor(LocateProgramFiles(process).iniPath, display ? display : "");
}

// Everything but a plain start ends here, with no display needed.
int runCommand(const CommandLine& command) {
  switch (command.action) {
    case CommandLine::Action::Help:
      std::fputs(HelpText().data(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("morvane %s\n%s\n", MORVANE_VERSION, kNoticeLine);
      return 0;
    case CommandLine::Action::Capture:
      return RequestCapture(channelOfThisCopy(), command.slot);
    case CommandLine::Action::Invalid:
      std::fprintf(stderr, "morvane: %s\n%s\n", command.problem.c_str(), UsageLine().data());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLine command = ParseCommandLine(arguments);
    if (command.action != CommandLine::Action::Run) return runCommand(command);

    const InstanceChannel channel = channelOfThisCopy();
    const auto lock = InstanceLock::TryAcquire(channel.lockPath);
    if (!lock) return ReportAlreadyRunning(channel);

    QApplication application(argc, argv);
    QApplication::setApplicationName("Morvane");
    QApplication::setQuitOnLastWindowClosed(false);
    QuitOnTerminationSignals();
    return runResident(channel);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: %s\n", error.what());
    return 1;
  }
}
