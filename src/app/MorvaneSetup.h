#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CaptureKind.h"
#include "app/CaptureWorker.h"
#include "app/NameReservations.h"
#include "app/SaveTarget.h"
#include "app/SettingsView.h"
#include "app/TrayMenuModel.h"
#include "app/TrayView.h"
#include "capture/HookHotKey.h"
#include "capture/MouseClickHook.h"
#include "capture/NkClipDetector.h"
#include "capture/ScreenGrabber.h"
#include "imaging/PictureFingerprint.h"
#include "imaging/SaveCapture.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FileVersions.h"
#include "platform/HotKeys.h"
#include "platform/MouseHook.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "platform/ScreenPixels.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/WindowSystem.h"
#include "settings/AutoIni.h"
#include "settings/CaptureSettings.h"
#include "settings/ProgramFiles.h"

namespace morvane {

// The services of the desktop the controller works with.
struct PlatformServices {
  WindowSystem& windows;
  ScreenPixels& screen;
  HotKeys& hotKeys;
  Clipboard& clipboard;
  Sound& sound;
  Process& process;
  Clock& clock;
  Random& random;
};

// The desktop services behind the menu commands and the tray icon's double-click.
struct CommandServices {
  Shell& shell;
  FileVersions& versions;
  // Handles what waits for the main thread for a short while, so that hot keys and timers go on
  // while a command waits for the desktop. False once the program is ending: the wait stops.
  std::function<bool()> processEvents;
};

// How one capture ended: the file written, or the text of the error that stopped it.
struct CaptureOutcome {
  std::string path;
  std::string error;
  bool written() const { return error.empty(); }
};
// Told once per capture, on the main thread, how it ended.
using CaptureDone = std::function<void(const CaptureOutcome&)>;

// The controller of the resident program: start-up, the capture pipeline, hot keys, the tray
// menu's commands and the idle exit. It knows no toolkit: the tray is a TrayView, errors of the
// hot keys go to `reportError`, and ending the program is `closeProgram`.
class TMorvaneSetup {
 public:
  // Pictures waiting for the capture worker may hold this much (about ten full-HD or two 4K
  // pictures, with the one being encoded); a press beyond it waits, without holding up the main
  // thread, until room comes back before it grabs.
  static constexpr std::size_t kCaptureBytesInFlight = std::size_t{64} << 20;

  TMorvaneSetup(PlatformServices services, LocaleFormats localeFormats,
                std::function<void()> closeProgram,
                std::function<void(const std::exception&)> reportError,
                std::size_t captureBytesInFlight = kCaptureBytesInFlight);

  void setTrayView(TrayView& tray) { tray_ = &tray; }
  // What reports mouse-button releases, for the mouse-click capture; set before FormCreate.
  void setMouseHook(MouseHook& hook) { mouseHook_ = &hook; }
  TrayMenuModel& menu() { return menu_; }
  CaptureSettings& settings() { return settings_; }

  void FormCreate();
  // Grabs the picture at once; filtering, the sound and the write follow on the capture worker
  // in press order. Errors found at the press are thrown; a failed write is reported through
  // `reportError` when it is known. `done` hears of either, once. A clipboard picture equal to
  // the one taken last is no capture: nothing is written and `done` is not called. While the
  // pictures in flight fill their budget the press waits its turn and returns at once; it is
  // grabbed when room comes back (its errors then go to `reportError`), or never once the
  // program is ending.
  void Capture(CaptureKind kind, CaptureDone done = {});
  // Called from the capture worker whenever a capture has finished; `wake` must make the main
  // thread call DeliverFinishedCaptures soon. Without it results wait for the next
  // FinishPendingCaptures.
  void setMainThreadWake(std::function<void()> wake) { worker_.setWakeMainThread(std::move(wake)); }
  // Main thread: grabs the presses that waited for room, then ends the captures that finished on
  // the worker (undo item, errors, `done`).
  void DeliverFinishedCaptures();
  // Main thread: waits until every capture pressed so far is written, then delivers them.
  void FinishPendingCaptures();
  // Main thread, when the program ends by any way: nothing more is grabbed, presses waiting for
  // room are dropped, and what was grabbed is written and delivered.
  void FinishGrabbedCaptures();
  // For a process ending without its event loop (its display gone): waits until every picture
  // grabbed is written. Nothing is reported any more, and presses waiting for room are dropped.
  void WriteGrabbedCaptures() { worker_.waitForJobs(); }
  void WinHotKeyHotKey(int index);
  void ApplyHotKeys();
  void ApplyPriority();
  void UpdateTrayHint();
  void TimeCheckerTimer();
  void FormShow();
  void FormCloseQuery();

  // Tray and menu.
  void MenuClick(const std::string& itemName);
  void TrayIcon1MouseDown(MouseButton button);
  void ModsClick(const std::string& itemName);
  void CapUnDoClick();
  void Exit1Click();

  // Clipboard: every change of its contents; saves pictures unless the window in front is
  // excluded by its title.
  void NkClipDetector1ClipChange();

  const std::string& lastFile() const { return FLastFile; }
  // The start asked for the mouse-click capture (JournalHook off), so the dialog shows and
  // enables MouseCapture, even when the window system refused to report the clicks.
  bool mouseHookInstalled() const { return FMouseHookInstalled; }
  // Where the settings, list files and manual are (decided at FormCreate).
  const ProgramFiles& programFiles() const { return FProgramFiles; }

  // Menu commands, the settings dialog's buttons and the tray icon's double-click.
  void setSettingsView(SettingsView& view) { settingsView_ = &view; }
  void setCommandServices(CommandServices services) { commands_.emplace(std::move(services)); }
  void OpenFolderClick();
  void MorvaneS1Click();
  void Contents1Click();
  void GoWebClick();
  void VersionA1Click();
  void bOKClick();
  void bCancelClick();
  void SaveFolderButtonClick();
  void SoundFileButtonClick();
  void SoundFileDblClick();
  void UpdateModesMenu();
  void TrayIcon1DblClick();

 private:
  NamingSettings namingSettings() const;
  struct CaptureJob;
  struct WaitingPress {
    CaptureKind kind;
    CaptureDone done;
  };
  void startCapture(CaptureKind kind, const CaptureDone& done);
  void grabWaitingPresses();
  void fillFromSource(CaptureKind kind, CaptureJob& job);
  bool isNewClipboardPicture(CaptureJob& job);
  void idleWhenNothingInFlight();
  std::string claimFileName(const std::string& prefix, const NamingSettings& naming);
  SaveOptions saveOptions() const;
  bool idlesBetweenCaptures() const;
  // No capture is being written and no press waits for room.
  bool nothingInFlight() const { return worker_.pending() == 0 && waitingPresses_.empty(); }
  CaptureWorker::Continuation finishOnWorker(CaptureJob& job);
  void playConfirmationSound(const std::string& path);
  std::string writeUnderFreeName(CaptureJob& job);
  void endCapture(const CaptureJob& job, const CaptureOutcome& outcome);
  void chooseSoundIndex();
  void loadListFiles();
  void syncMenu();
  void noteActivity() { FLastActivity = services_.clock.monotonicNow(); }
  std::string manualPath();
  void settingsChangedBehindTheDialog();
  void InstallMouseClickHook();

  PlatformServices services_;
  std::function<void()> closeProgram_;
  std::function<void(const std::exception&)> reportError_;
  TrayView* tray_ = nullptr;
  SettingsView* settingsView_ = nullptr;
  std::optional<CommandServices> commands_;
  MouseHook* mouseHook_ = nullptr;
  TrayMenuModel menu_;
  CaptureSettings settings_;
  TAutoIni AutoIni;
  TScreenGrabber Shot;
  THookHotKey WinHotKey;
  std::unique_ptr<TMouseClickHook> MouseClickHook;
  TNkClipDetector NkClipDetector1;
  SaveTarget saveTarget_;

  std::chrono::steady_clock::time_point FLastActivity{};
  std::string FBaseName;
  std::string FNameRuleString = "yyyymmddhhnnss";
  bool FFixWindowName = false;
  bool FJournalHook = true;
  bool FMouseHookInstalled = false;
  std::string FLastFile;
  // The clipboard picture taken last, told apart from a new one by its fingerprint.
  std::optional<PictureFingerprint> lastClipboardPicture_;
  int FSoundIndex = 0;
  std::string FDisableTitlesPath;
  std::string FSoundFilesPath;
  ProgramFiles FProgramFiles;
  NameReservations reservations_;
  std::deque<WaitingPress> waitingPresses_;  // in press order; they hold no picture yet
  bool FClosing = false;                     // the program is ending: nothing more is grabbed
  // Last, so that it is destroyed first: its jobs still use the members above.
  CaptureWorker worker_;
};

}  // namespace morvane
