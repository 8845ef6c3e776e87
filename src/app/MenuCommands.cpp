#include "app/ApplicationTitle.h"
#include "app/MorvaneSetup.h"
#include "app/SettingLength.h"
#include "app/ShellWords.h"
#include "app/VersionInfo.h"
#include "capture/PreviousWindow.h"
#include "settings/ListFiles.h"

namespace morvane {
namespace {

constexpr const char* kHomePage = MORVANE_HOME_PAGE;
constexpr const char* kFullWidthBlank = "\xE3\x80\x80";

}  // namespace

// The folder goes to the user's program as one argument, whatever blanks or shell characters
// its name holds; the program's own words are split as a shell would, without expanding any.
void TMorvaneSetup::OpenFolderClick() {
  if (!commands_) return;
  const std::string& folder = settings_.text(Field::SaveFolder);
  RefuseLongerThanStored(settings_.text(Field::ShellExec), kShellExecTooLong);
  std::vector<std::string> words = SplitShellWords(settings_.text(Field::ShellExec));
  if (words.empty()) {
    commands_->shell.openDocument(folder);
    return;
  }
  words.push_back(folder);
  commands_->shell.launchProgram(words);
}

void TMorvaneSetup::MorvaneS1Click() {
  if (!settingsView_) return;
  // Shown again while open, the dialog keeps the snapshot its Cancel returns to.
  if (!settingsView_->settingsShown()) FormShow();
  settingsView_->showSettings();
}

// Beside a portable program, named like it; the documentation folder of an installed one.
std::string TMorvaneSetup::manualPath() {
  return FProgramFiles.manualPath;
}

void TMorvaneSetup::Contents1Click() {
  if (commands_) commands_->shell.openDocument(manualPath());
}

void TMorvaneSetup::GoWebClick() {
  if (commands_) commands_->shell.openDocument(kHomePage);
}

void TMorvaneSetup::VersionA1Click() {
  if (!commands_ || !tray_) return;
  tray_->showInformation(
      std::string(kApplicationTitle) + kFullWidthBlank + kNoticeLine + "\n\n" +
      GetVersionInfo(commands_->versions, services_.process.executablePath(), "\\FileVersion"));
}

void TMorvaneSetup::bOKClick() {
  ApplyHotKeys();
  AutoIni.SaveToIni(services_.process.executablePath(), settings_);
  if (settingsView_) settingsView_->hideSettings();
  SaveListFile(FDisableTitlesPath, settings_.lines(Field::DisableTitles));
  SaveListFile(FSoundFilesPath, settings_.lines(Field::SoundFiles));
  chooseSoundIndex();
  UpdateTrayHint();
  syncMenu();
  ApplyPriority();
}

// Showing the dialog took the hot keys away; a user who cancels expects them back as they were,
// so they are applied again from the restored settings, and the save-mode check mark follows the
// restored format.
void TMorvaneSetup::bCancelClick() {
  if (settingsView_) settingsView_->hideSettings();
  AutoIni.RestoreSnapshot(settings_);
  settingsChangedBehindTheDialog();
  ApplyHotKeys();
  syncMenu();
}

void TMorvaneSetup::SaveFolderButtonClick() {
  if (!settingsView_) return;
  if (auto folder = settingsView_->pickFolder(settings_.text(Field::SaveFolder))) {
    settings_.setText(Field::SaveFolder, *folder);
    settingsChangedBehindTheDialog();
  }
}

void TMorvaneSetup::SoundFileButtonClick() {
  if (!settingsView_) return;
  if (auto file = settingsView_->pickSoundFile(settings_.text(Field::SoundFile))) {
    settings_.setText(Field::SoundFile, *file);
    settingsChangedBehindTheDialog();
  }
}

void TMorvaneSetup::SoundFileDblClick() {
  std::vector<std::string> sounds = settings_.lines(Field::SoundFiles);
  sounds.push_back(settings_.text(Field::SoundFile));
  settings_.setLines(Field::SoundFiles, std::move(sounds));
  settingsChangedBehindTheDialog();
}

void TMorvaneSetup::UpdateModesMenu() {
  menu_.UpdateModesMenu(settings_.index(Field::GraphicFileFormat));
  if (tray_) tray_->menuChanged();
}

// The double-click has taken the user's attention off the window they worked in: bring that
// window back and capture it as the first hot key would.
void TMorvaneSetup::TrayIcon1DblClick() {
  if (!commands_) return;
  const std::string title = PreviousWindowTitle(services_.windows);
  // An exit chosen meanwhile ends the wait; it has finished the captures already, so none may
  // start after it.
  const auto turn = [this] { return commands_->processEvents() && !FClosing; };
  if (ActivateApp(services_.windows, title, "", 0, {services_.clock, turn})) Capture(ckStandard);
}

void TMorvaneSetup::settingsChangedBehindTheDialog() {
  if (settingsView_) settingsView_->reloadSettings();
}

}  // namespace morvane
