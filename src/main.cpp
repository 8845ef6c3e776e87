// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include <QApplication>
#include <QEventLoop>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "CaptureShortcutOffer.h"
#include "app/CommandLine.h"
#include "app/MorvaneSetup.h"
#include "platform/session/ChooseDesktop.h"
#include "platform/x11/AlsaSound.h"
#include "platform/x11/ElfFileVersions.h"
#include "platform/x11/PosixProcess.h"
#include "platform/x11/PosixShell.h"
#include "platform/x11/SystemClock.h"
#include "platform/x11/SystemRandom.h"
#include "settings/ProgramFiles.h"
#include "text/LocaleFormats.h"
#include "ui/DesktopNotification.h"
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
constexpr int kNoticeSeconds = 30;

// One turn of a wait that keeps the program responsive: whatever arrives meanwhile is handled.
void processEventsBriefly(Desktop& desktop) {
  desktop.pumpEvents();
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

// A later start of this copy asks for a capture, or only tells that it was made. With no tray to
// reach the settings through, that start opens them.
void answerRequest(TMorvaneSetup& setup, TrayIcon& tray, bool trayless,
                   const InstanceRequest& request, const InstanceServer::Reply& reply) {
  if (request.kind == InstanceRequest::Kind::Capture) {
    captureOnRequest(setup, request.slot, reply);
    return;
  }
  if (trayless) {
    RunReportingErrors([&] { setup.MenuClick("MorvaneS1"); });
    reply({true, {}});
    return;
  }
  tray.showBalloon("Morvane", "Morvane は既に起動しています。", BalloonIcon::Information,
                   kAlreadyRunningSeconds);
  reply({true, {}});
}

void tellTrayMissing() {
  constexpr const char* kText =
      "トレイがないため、Morvane のアイコンは表示されません。設定を開くには、もう一度 Morvane "
      "を起動してください。";
  std::fprintf(stderr, "morvane: %s\n", kText);
  NotifyDesktop("Morvane", kText);
}

int runResident(SessionKind session, const std::string& notice, const InstanceChannel& channel) {
  const std::unique_ptr<Desktop> desktop = BuildDesktop(
      session, {// A press while our own menu is open belongs to the menu.
                [] { return QApplication::activePopupWidget() != nullptr; },
                std::filesystem::path(channel.lockPath).stem().string(),
                std::filesystem::path(channel.lockPath).replace_extension(".keys").string()});
  AlsaSound sound([] { QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }); });
  PosixShell shell;
  ElfFileVersions versions;
  PosixProcess process;
  SystemClock clock;
  SystemRandom random;

  // Outlives the controller, whose capture worker posts here until it has stopped.
  QObject captureResults;
  TMorvaneSetup setup(
      {desktop->windows(), desktop->screen(), desktop->hotKeys(), desktop->clipboard(), sound,
       process, clock, random},
      UserLocaleFormats(), [] { QApplication::quit(); }, ReportException);
  TrayIcon tray(setup.menu(), {[&](const std::string& item) { setup.MenuClick(item); },
                               [&](MouseButton button) { setup.TrayIcon1MouseDown(button); },
                               [&] { setup.TrayIcon1DblClick(); }});
  setup.setTrayView(tray);
  // A vanished display ends the process at once; what was grabbed is written first.
  const WorkBeforeExit writeGrabbed([&] { setup.WriteGrabbedCaptures(); });
  setup.setCommandServices({shell, versions, [&] {
                              processEventsBriefly(*desktop);
                              return !TerminationRequested();
                            }});
  setup.setMouseHook(desktop->mouseHook());
  SettingsDialog dialog(
      setup.settings(), desktop->keyboardKeys(),
      {[&] { setup.bOKClick(); }, [&] { setup.bCancelClick(); },
       [&] { setup.SaveFolderButtonClick(); }, [&] { setup.SoundFileButtonClick(); },
       [&] { setup.SoundFileDblClick(); }, [&] { setup.UpdateModesMenu(); }});
  dialog.setSysMenu(&tray.menu());
  setup.setSettingsView(dialog);
  setup.setMainThreadWake([&] {
    QMetaObject::invokeMethod(
        &captureResults, [&] { RunReportingErrors([&] { setup.DeliverFinishedCaptures(); }); },
        Qt::QueuedConnection);
  });
  // On Wayland a missing tray host does not come later as on X11: the user is told at once.
  const bool trayless = session != SessionKind::X11 && !QSystemTrayIcon::isSystemTrayAvailable();
  if (trayless) tellTrayMissing();
  InstanceServer instances(channel, [&](const auto& request, const auto& reply) {
    answerRequest(setup, tray, trayless, request, reply);
  });
  RunReportingErrors([&] { setup.FormCreate(); });
  dialog.reloadSettings();
  dialog.setMouseCaptureAvailable(setup.mouseHookInstalled());
  dialog.setClipboardUnavailable(desktop->clipboardUnavailable());
  // Said on standard error at start already; the balloon is for users who never see that.
  if (!notice.empty()) tray.showBalloon("Morvane", notice, BalloonIcon::Warning, kNoticeSeconds);
  const auto tell = [&](const std::string& text) {
    std::fprintf(stderr, "morvane: %s\n", text.c_str());
    if (trayless) {
      NotifyDesktop("Morvane", text);
    } else {
      tray.showBalloon("Morvane", text, BalloonIcon::Information, kNoticeSeconds);
    }
  };
  const std::string desktopNotice = desktop->startNotice();
  if (!desktopNotice.empty()) tell(desktopNotice);
  desktop->setTell(tell);
  if (session == SessionKind::GnomePortal) OfferCaptureShortcuts(setup.settings(), tell);

  QTimer timeChecker;
  timeChecker.setInterval(kTimeCheckerIntervalMs);
  QObject::connect(&timeChecker, &QTimer::timeout,
                   [&] { RunReportingErrors([&] { setup.TimeCheckerTimer(); }); });
  timeChecker.start();
  if (TerminationRequested()) return 0;
  const int status = QApplication::exec();
  // However the program ends, no press is grabbed any more, the captures grabbed are written and
  // whoever asked for one on the command line hears of its file while the channel is still open.
  RunReportingErrors([&] { setup.FinishGrabbedCaptures(); });
  return status;
}

// A copy is known by its settings file and the display it runs on: the Wayland one where there
// is one, since XWayland's display number may change between its starts.
InstanceChannel channelOfThisCopy() {
  PosixProcess process;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* display = wayland && *wayland ? wayland : std::getenv("DISPLAY");
  return InstanceChannelFor(LocateProgramFiles(process).iniPath, display ? display : "");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLine command = ParseCommandLine(arguments);
    if (command.action != CommandLine::Action::Run)
      return RunCommand(command, MORVANE_VERSION,
                        [](int slot) { return RequestCapture(channelOfThisCopy(), slot); });

    const InstanceChannel channel = channelOfThisCopy();
    const auto lock = InstanceLock::TryAcquire(channel.lockPath);
    if (!lock) return ReportAlreadyRunning(channel);

    SessionFacts facts = ReadSessionFacts();
    const std::string extensionNotice = PrepareShellExtension(facts);
    const SessionKind session = ChooseSessionKind(facts);
    PrepareToolkitFor(session);
    const std::string notice = SessionNotice(session, extensionNotice);
    if (!notice.empty()) std::fprintf(stderr, "morvane: %s\n", notice.c_str());
    QApplication application(argc, argv);
    QApplication::setApplicationName("Morvane");
    QApplication::setQuitOnLastWindowClosed(false);
    QuitOnTerminationSignals();
    return runResident(session, notice, channel);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: %s\n", error.what());
    return 1;
  }
}
