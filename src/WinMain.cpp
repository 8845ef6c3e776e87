// The Windows program: the controller on the Windows services, its tray icon, and the message loop
// of the main thread, where every event of the program is handled.
// The core's headers come before the system's, whose macros (WM_LBUTTONUP) would break them.
#include "app/CommandLine.h"
#include "app/MorvaneSetup.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/win32/WinClock.h"
#include "platform/win32/WinDesktop.h"
#include "platform/win32/WinFileVersions.h"
#include "platform/win32/WinKeyboardKeys.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShell.h"
#include "platform/win32/WinSound.h"
#include "platform/win32/core/WindowsFiles.h"
#include "platform/x11/SystemRandom.h"
#include "settings/ProgramFiles.h"
#include "text/LocaleFormats.h"
#include "ui/ErrorReport.h"
#include "ui/win32/Instance.h"
#include "ui/win32/SettingsWindow.h"
#include "ui/win32/TrayIcon.h"

namespace {

using namespace morvane;

constexpr UINT kTimeCheckerIntervalMs = 10000;
constexpr UINT_PTR kTimeChecker = 1;
constexpr UINT kCapturesFinished = WM_APP + 20;
constexpr DWORD kEventTurnMs = 20;
constexpr int kAlreadyRunningSeconds = 10;

// The name derives from the path of this copy's settings file, so a command line reaches a running
// program only when both resolve to the same file.
std::string channelOfThisCopy() {
  WinProcess process;
  return InstanceChannelName(LocateProgramFiles(process).iniPath, "");
}

// A program started from a console writes there; started from the desktop it has none.
void useParentConsole() {
  // An output handle that already exists, such as a redirection to a file, is kept. Otherwise the
  // parent's console is attached, and both streams must be reopened on it because they were set up
  // before the program had a console.
  if (GetStdHandle(STD_OUTPUT_HANDLE) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

// Runs in the short-lived command-line process: the resident program takes the picture, and this
// one prints the file's path or the error and turns the reply into exit code 0 or 1.
int requestCapture(int slot) {
  const auto reply = AskRunningInstance(channelOfThisCopy(), {InstanceRequest::Kind::Capture, slot});
  if (!reply) {
    std::fprintf(stderr, "morvane: no Morvane runs with these settings\n");
    return 1;
  }
  if (!reply->ok) {
    std::fprintf(stderr, "morvane: the capture failed: %s\n", reply->text.c_str());
    return 1;
  }
  std::printf("%s\n", reply->text.c_str());
  return 0;
}

// The resident program's side of a request from another process. A second start gets its reply at
// once, after the balloon; a capture is answered when its outcome is known.
void answerRequest(TMorvaneSetup& setup, TrayIcon& tray, const InstanceRequest& request,
                   const InstanceServer::Reply& reply) {
  if (request.kind == InstanceRequest::Kind::AlreadyRunning) {
    tray.showBalloon("Morvane", "Morvane は既に起動しています。", BalloonIcon::Information,
                     kAlreadyRunningSeconds);
    reply({true, {}});
    return;
  }
  // The callback copies `reply` because the capture usually ends after this function has returned.
  // If the capture throws at its start, the callback has already received the error, so the asker
  // is told as well as the user here.
  RunReportingErrors([&] {
    setup.Capture(CaptureKindOfSlot(request.slot), [reply](const CaptureOutcome& outcome) {
      reply({outcome.written(), outcome.written() ? outcome.path : outcome.error});
    });
  });
}

// Declaration order matters: locals are destroyed in reverse, so the services outlive `setup`, and
// `setup` outlives the tray, dialog, event window and instance server whose callbacks call into
// it.
int runResident(const std::string& channel) {
  WinDesktop desktop;
  WinSound sound;
  WinShell shell;
  WinFileVersions versions;
  WinProcess process;
  WinClock clock;
  SystemRandom random;
  bool ending = false;

  TMorvaneSetup setup({desktop.windows(), desktop.screen(), desktop.hotKeys(),
                       desktop.clipboard(), sound, process, clock, random},
                      UserLocaleFormats(), [&] {
                        // The quit message ends the main loop below, while the flag tells a
                        // command that is waiting in the event turn below that the program is
                        // ending.
                        ending = true;
                        PostQuitMessage(0);
                      },
                      ReportException);
  TrayIcon tray(setup.menu(), {[&](const std::string& item) {
                                 RunReportingErrors([&] { setup.MenuClick(item); });
                               },
                               [&](MouseButton button) {
                                 RunReportingErrors([&] { setup.TrayIcon1MouseDown(button); });
                               },
                               [&] { RunReportingErrors([&] { setup.TrayIcon1DblClick(); }); }});
  setup.setTrayView(tray);
  // One turn for a command that has to wait: it pumps events, then sleeps until new input arrives
  // or 20 ms have passed, so the wait neither spins nor freezes the windows. False means the
  // program is ending and the command should stop waiting.
  setup.setCommandServices({shell, versions, [&] {
                              desktop.pumpEvents();
                              MsgWaitForMultipleObjects(0, nullptr, FALSE, kEventTurnMs,
                                                        QS_ALLINPUT);
                              return !ending;
                            }});
  setup.setMouseHook(desktop.mouseHook());
  SettingsWindow dialog(setup.settings(), desktop.keyboardKeys(),
                        {[&] { setup.bOKClick(); }, [&] { setup.bCancelClick(); },
                         [&] { setup.SaveFolderButtonClick(); },
                         [&] { setup.SoundFileButtonClick(); }, [&] { setup.SoundFileDblClick(); },
                         [&] { setup.UpdateModesMenu(); }});
  dialog.setSysMenu([&] { tray.showMenu(); });
  setup.setSettingsView(dialog);
  // Receives the messages meant for the program and not for a visible window: the wake-up for
  // finished captures and the timer tick. An empty result marks a message it does not handle.
  MessageWindow events([&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == kCapturesFinished) {
      RunReportingErrors([&] { setup.DeliverFinishedCaptures(); });
      return 0;
    }
    if (message == WM_TIMER && wParam == kTimeChecker) {
      RunReportingErrors([&] { setup.TimeCheckerTimer(); });
      return 0;
    }
    return std::nullopt;
  });
  const HWND eventWindow = events.handle();
  // PostMessageW only queues the message and may be called from another thread, so the wake-up
  // returns at once and the delivery runs later, when the main loop dispatches it. The handle is
  // copied, so the caller never touches `events` itself.
  setup.setMainThreadWake([eventWindow] { PostMessageW(eventWindow, kCapturesFinished, 0, 0); });
  InstanceServer instances(channel, [&](const auto& request, const auto& reply) {
    answerRequest(setup, tray, request, reply);
  });
  // Comes after the views, command services, mouse hook and wake-up are connected, so FormCreate
  // can already use them.
  RunReportingErrors([&] { setup.FormCreate(); });
  dialog.reloadSettings();
  dialog.setMouseCaptureAvailable(setup.mouseHookInstalled());
  SetTimer(eventWindow, kTimeChecker, kTimeCheckerIntervalMs, nullptr);

  MSG message;
  // GetMessageW returns 0 for the quit message and -1 on an error; comparing with 0 ends the loop
  // on both, where a plain truth test would go on with an invalid message.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The dialog sees each message first; one it has handled must not be dispatched a second time.
    if (dialog.handleDialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // However the program ends, the captures grabbed are written and whoever asked for one on the
  // command line hears of its file.
  RunReportingErrors([&] { setup.FinishGrabbedCaptures(); });
  return 0;
}

// The arguments as the core reads them: bytes in the system code page.
std::vector<std::string> arguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> found;
  // Word 0 is the program itself, so the arguments start at 1.
  for (int i = 1; i < count; ++i) found.push_back(NarrowName(words[i]));
  LocalFree(words);
  return found;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  useParentConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  try {
    const std::vector<std::string> words = arguments();
    // The views borrow the bytes of `words`, which must therefore outlive them.
    const std::vector<std::string_view> views(words.begin(), words.end());
    const CommandLine command = ParseCommandLine(views);
    // Other actions return before the mutex is tried, so a capture command works while the
    // resident program holds it.
    if (command.action != CommandLine::Action::Run) {
      return RunCommand(command, MORVANE_VERSION, requestCapture);
    }

    const std::string channel = channelOfThisCopy();
    // `mutex` stays in scope until runResident returns, covering the whole run. A second copy on
    // the same channel fails here, asks the first to show its balloon and exits with 1.
    const auto mutex = InstanceMutex::TryAcquire(channel);
    if (!mutex) {
      AskRunningInstance(channel, {InstanceRequest::Kind::AlreadyRunning, 0});
      return 1;
    }
    return runResident(channel);
  } catch (const std::exception& error) {
    ShowErrorMessage(error.what());
    return 1;
  }
}
