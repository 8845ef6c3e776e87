/*
 * Starts the controller, applies its settings to the desktop, dispatches menu items and ends the
 * program. FormCreate loads the settings first and then derives the menu, hot keys, priority and
 * tray hint from them; the same small methods run again when the settings dialog closes. FormShow
 * takes the hot keys away while the dialog is open, and ApplyHotKeys brings them back. The tray is
 * optional, so each use of it is guarded by a null test.
 */
#include "app/MorvaneSetup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "app/ApplicationTitle.h"
#include "settings/IniOnlyKeys.h"
#include "settings/ListFiles.h"
#include "settings/ProgramFiles.h"
#include "text/FileNames.h"
#include "text/TextRules.h"

namespace morvane {
namespace {

// Indexed by the GraphicFileFormat setting, so the order must match the format numbers.
constexpr std::array<const char*, 4> kFormatHintNames{"BMP", "JPEG", "PNG", "PSD"};
// 23 hours and 59 minutes, counted in minutes.
constexpr int kLastMinuteOfTheDay = 1439;

struct HotKeySlot {
  CaptureKind id;
  Field key;
  Field use;
};
// Each id serves both as the number the hot key is registered under and as the capture kind:
// WinHotKeyHotKey casts the reported index straight back to CaptureKind.
constexpr std::array<HotKeySlot, 4> kHotKeySlots{{
    {ckStandard, Field::CaptureKey, Field::UseHotkey1},
    {ckClientArea, Field::CaptureKey2, Field::UseHotkey2},
    {ckActiveWindow, Field::CaptureKey3, Field::UseHotkey3},
    {ckDesktop, Field::CaptureKey4, Field::UseHotkey4},
}};

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool isFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(PathOfName(path), error);
}

}  // namespace

// `reportError` is copied rather than moved into reportError_, because the initialisers of
// WinHotKey and NkClipDetector1 read the parameter afterwards.
TMorvaneSetup::TMorvaneSetup(PlatformServices services, LocaleFormats localeFormats,
                             std::function<void()> closeProgram,
                             std::function<void(const std::exception&)> reportError,
                             std::size_t captureBytesInFlight)
    : services_(services),
      closeProgram_(std::move(closeProgram)),
      reportError_(reportError),
      Shot(services.windows, services.screen),
      WinHotKey(services.hotKeys, reportError),
      NkClipDetector1(services.clipboard, reportError),
      saveTarget_(services.windows, services.clock, std::move(localeFormats)),
      worker_(captureBytesInFlight) {
  saveTarget_.setReservedNames(reservations_);
  WinHotKey.Activate = false;
  // Both handlers hold `this`, so the controller must stay at one address for as long as they can
  // be called.
  WinHotKey.OnHotKey = [this](THookHotKey&, int index) { WinHotKeyHotKey(index); };
  // The watching begins as the controller comes into being, before FormCreate.
  NkClipDetector1.SetOnClipChange([this](TNkClipDetector&) { NkClipDetector1ClipChange(); });
}

void TMorvaneSetup::FormCreate() {
  // Seeded before chooseSoundIndex draws its first number below.
  services_.random.seed(static_cast<std::uint64_t>(
      services_.clock.monotonicNow().time_since_epoch().count()));
  FLastFile.clear();

  const std::string executable = services_.process.executablePath();
  FProgramFiles = LocateProgramFiles(services_.process);
  AutoIni.IniPath = FProgramFiles.iniPath;
  AutoIni.Section = services_.process.userName();
  AutoIni.LoadFromIni(executable, settings_);

  // The JPEG quality and PNG level travel with sliders that cannot leave their ranges.
  settings_.setNumber(Field::sbCompress, std::clamp(settings_.number(Field::sbCompress), 1, 100));
  // A stored level of 12 becomes 9 and -1 becomes 0.
  settings_.setNumber(Field::PNGCompLevel, std::clamp(settings_.number(Field::PNGCompLevel), 0, 9));

  syncMenu();

  FDisableTitlesPath = FProgramFiles.disableTitlesPath;
  FSoundFilesPath = FProgramFiles.soundFilesPath;
  loadListFiles();
  chooseSoundIndex();

  // Runs after the settings are loaded, so the default fills in only when no folder was stored.
  if (settings_.text(Field::SaveFolder).empty()) {
    settings_.setText(Field::SaveFolder, DefaultSaveFolder(FProgramFiles, services_.process));
  }

  ApplyHotKeys();

  const std::string& iniPath = FProgramFiles.iniPath;
  FNameRuleString = IniReadString(iniPath, AutoIni.Section, "NameRuleString", "yyyymmddhhnnss");
  FJournalHook = IniReadBool(iniPath, AutoIni.Section, "JournalHook", true);
  FFixWindowName = IniReadBool(iniPath, AutoIni.Section, "FixWindowName", false);

  const bool anyHotKey = std::any_of(kHotKeySlots.begin(), kHotKeySlots.end(),
                                     [&](const HotKeySlot& slot) { return settings_.flag(slot.use); });
  // Every tray here shows balloons, whatever the kernel's version.
  if (!anyHotKey && tray_) {
    // Needs the tray view set before FormCreate; one set later misses this warning and the first
    // hint.
    tray_->showBalloon("警告", "ホットキーがすべて未使用の設定です。", BalloonIcon::Warning, 10);
  }
  if (!FJournalHook) InstallMouseClickHook();

  ApplyPriority();
  // Starts the idle clock. FLastActivity otherwise still holds the clock's epoch, and the first
  // TimeCheckerTimer could take that for a long idle time and exit.
  noteActivity();
  UpdateTrayHint();
}

void TMorvaneSetup::loadListFiles() {
  // When no list can be loaded, the lines already in the settings stay.
  if (auto titles = LoadListFile(FDisableTitlesPath)) settings_.setLines(Field::DisableTitles, *titles);
  if (auto sounds = LoadListFile(FSoundFilesPath)) settings_.setLines(Field::SoundFiles, *sounds);
}

void TMorvaneSetup::chooseSoundIndex() {
  const auto& sounds = settings_.lines(Field::SoundFiles);
  // An empty list leaves the old index in place; ChooseSoundPath checks the range again before
  // using it.
  if (!sounds.empty()) FSoundIndex = services_.random.below(static_cast<int>(sounds.size()));
}

void TMorvaneSetup::WinHotKeyHotKey(int index) { Capture(static_cast<CaptureKind>(index)); }

void TMorvaneSetup::ApplyHotKeys() {
  for (const auto& slot : kHotKeySlots) WinHotKey.RegisterKey(slot.id, settings_.shortCut(slot.key));
  for (const auto& slot : kHotKeySlots) {
    WinHotKey.ApplyKey(slot.id, settings_.shortCut(slot.key), settings_.flag(slot.use));
  }
}

bool TMorvaneSetup::idlesBetweenCaptures() const {
  // The same index 2 that ApplyPriority treats as idle; the two must change together.
  return settings_.index(Field::PRIORITY) == 2;
}

// Captures still in flight keep normal priority; the last of them to end drops it to idle.
void TMorvaneSetup::ApplyPriority() {
  switch (settings_.index(Field::PRIORITY)) {
    case 0: services_.process.setPriority(PriorityClass::High); break;
    case 1: services_.process.setPriority(PriorityClass::Normal); break;
    case 2:
      // With a capture pending or a press waiting this sets normal priority, so it has to run
      // again once they are done to reach idle.
      services_.process.setPriority(nothingInFlight() ? PriorityClass::Idle
                                                      : PriorityClass::Normal);
      break;
    default: break;
  }
}

void TMorvaneSetup::UpdateTrayHint() {
  if (!tray_) return;
  const int format = settings_.index(Field::GraphicFileFormat);
  const bool known = format >= 0 && format < static_cast<int>(kFormatHintNames.size());
  // A hand-edited file can leave no format selected; the tip then says so plainly.
  const std::string name = known ? kFormatHintNames[static_cast<std::size_t>(format)] : "-";
  tray_->setHint(std::string(kApplicationTitle) + " - Save mode:" + name);
}

void TMorvaneSetup::TimeCheckerTimer() {
  // 90 gives a limit of 1 h 30 min, and 5000 is cut to 1439, or 23 h 59 min. Zero or less switches
  // the idle exit off.
  const int minutes = std::min(settings_.number(Field::AutoEndTime), kLastMinuteOfTheDay);
  if (minutes <= 0) return;
  const auto limit = std::chrono::hours(minutes / 60) + std::chrono::minutes(minutes % 60);
  if (services_.clock.monotonicNow() - FLastActivity >= limit) Exit1Click();
}

// Must run before the dialog's first edit and not again while it is open: a second call would
// replace the snapshot Cancel restores with half-edited settings. The hot keys come back through
// ApplyHotKeys in bOKClick or bCancelClick.
void TMorvaneSetup::FormShow() {
  for (const auto& slot : kHotKeySlots) WinHotKey.UnregisterKey(slot.id);
  AutoIni.TakeSnapshot(settings_);
}

void TMorvaneSetup::FormCloseQuery() {
  for (const auto& slot : kHotKeySlots) WinHotKey.UnregisterKey(slot.id);
}

void TMorvaneSetup::syncMenu() {
  menu_.UpdateModesMenu(settings_.index(Field::GraphicFileFormat));
  menu_.ShowModesMenu(settings_.flag(Field::ViewModesMenu));
  if (tray_) tray_->menuChanged();
}

// Format items are tried first and go to ModsClick with their name; the others run a method
// without arguments. A name found in neither list does nothing.
void TMorvaneSetup::MenuClick(const std::string& itemName) {
  const auto& modes = TrayMenuModel::modeItemNames();
  if (std::find(modes.begin(), modes.end(), itemName) != modes.end()) {
    ModsClick(itemName);
    return;
  }
  using Command = void (TMorvaneSetup::*)();
  // The count must equal the number of entries: a larger one would add entries with an empty name
  // and a null method pointer.
  static const std::array<std::pair<std::string_view, Command>, 7> kCommands{{
      {"CapUnDo", &TMorvaneSetup::CapUnDoClick},
      {"OpenFolder", &TMorvaneSetup::OpenFolderClick},
      {"MorvaneS1", &TMorvaneSetup::MorvaneS1Click},
      {"Contents1", &TMorvaneSetup::Contents1Click},
      {"GoWeb", &TMorvaneSetup::GoWebClick},
      {"VersionA1", &TMorvaneSetup::VersionA1Click},
      {"Exit1", &TMorvaneSetup::Exit1Click},
  }};
  for (const auto& [name, command] : kCommands) {
    if (itemName == name) (this->*command)();
  }
}

void TMorvaneSetup::TrayIcon1MouseDown(MouseButton button) {
  // Any button press on the icon counts as activity and so postpones the idle exit.
  noteActivity();
  if (button == MouseButton::Middle) MorvaneS1Click();
}

// The menu is also the open dialog's context menu. OK saves what the dialog's controls show, so
// they must show the format chosen here, or OK would save a format the user never saw.
void TMorvaneSetup::ModsClick(const std::string& itemName) {
  menu_.check(itemName);
  // The item's tag is the format's index, the same number UpdateTrayHint looks up in
  // kFormatHintNames.
  settings_.setIndex(Field::GraphicFileFormat, menu_.item(itemName).tag);
  settingsChangedBehindTheDialog();
  if (tray_) tray_->menuChanged();
}

void TMorvaneSetup::CapUnDoClick() {
  // The newest capture may still be on its way to the disk.
  FinishPendingCaptures();
  // FLastFile keeps its value after the removal, so a second undo ends here because the file is
  // gone.
  if (!isFile(FLastFile)) return;
  std::error_code error;
  std::filesystem::remove(PathOfName(FLastFile), error);
  menu_.setEnabled("CapUnDo", false);
  if (tray_) tray_->menuChanged();
}

void TMorvaneSetup::FinishGrabbedCaptures() {
  // The flag and the emptied queue come before the wait, because delivering finished captures
  // otherwise grabs the presses that waited for room.
  FClosing = true;
  waitingPresses_.clear();
  FinishPendingCaptures();
}

// Closing is always allowed: captures grabbed are finished, presses still waiting for room are
// dropped, the hot keys go back to the system and the program ends.
void TMorvaneSetup::Exit1Click() {
  // The order matters: closeProgram_ comes last, when the pictures are written and the hot keys
  // released. The idle exit in TimeCheckerTimer takes this same path.
  FinishGrabbedCaptures();
  FormCloseQuery();
  closeProgram_();
}

}  // namespace morvane
