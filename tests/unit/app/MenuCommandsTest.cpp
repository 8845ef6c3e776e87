/*
 * Clicks the tray menu and the buttons of the settings dialog on a controller whose services are
 * fakes, and reads the results from those fakes and from real files in a temporary folder. A test
 * writes its settings and queues its random answers before start(), because the controller loads
 * the settings while it starts. Showing the dialog takes a snapshot of the settings and releases
 * the hot keys; Cancel goes back to the snapshot, OK applies and saves the edits. Captures end on
 * a worker, so tests call FinishPendingCaptures() before they look at the sounds played.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ControllerTest.h"
#include "settings/ListFiles.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Words = std::vector<std::string>;

// The low byte, 0x7B, is F12 and the rest is Ctrl and Shift. The settings file holds the number in
// decimal, 24699.
constexpr int kCtrlShiftF12 = 0x607B;

class MenuCommandsTest : public ControllerTest {
 protected:
  // Hides the base class's start() so that the settings file is written first. Without an argument
  // the file holds just the section line, which replaces the settings of an earlier start in the
  // same test.
  TMorvaneSetup& start(const std::string& ini = "") {
    writeIni(ini);
    return ControllerTest::start();
  }
};

// The command is split into words with its quotes honoured, and the folder is added as one last
// word. No shell reads it, so its spaces, "$(...)" and ";" arrive unchanged. The last case gives
// three words of its own plus the folder, four in all. A command that is empty or blank leaves the
// folder to the desktop.
TEST_F(MenuCommandsTest, OpenFolderHandsTheFolderOverAsOneArgument) {
  struct Case {
    std::string shellExec;
    Words launched;  // empty: the folder is opened by the desktop instead
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"viewer", {"viewer", "/my pictures/$(rm -rf ~); x"}},
      {"'/opt/my viewer' --tab \"a b\"",
       {"/opt/my viewer", "--tab", "a b", "/my pictures/$(rm -rf ~); x"}},
  };
  auto& s = start();
  s.settings().setText(Field::SaveFolder, "/my pictures/$(rm -rf ~); x");
  for (const auto& c : cases) {
    // One controller serves all the cases, so what the previous one recorded has to go first.
    shell.opened.clear();
    shell.launched.clear();
    s.settings().setText(Field::ShellExec, c.shellExec);
    s.MenuClick("OpenFolder");
    if (c.launched.empty()) {
      EXPECT_EQ(shell.opened, Words{"/my pictures/$(rm -rf ~); x"}) << c.shellExec;
      EXPECT_TRUE(shell.launched.empty());
    } else {
      EXPECT_EQ(shell.launched, std::vector<Words>{c.launched}) << c.shellExec;
      EXPECT_TRUE(shell.opened.empty());
    }
  }
}

TEST_F(MenuCommandsTest, ManualAndHomePageAreOpenedByTheDesktop) {
  auto& s = start();
  s.MenuClick("Contents1");
  s.MenuClick("GoWeb");
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0], (folder / "morvane.pdf").string());
  EXPECT_TRUE(shell.opened[1].starts_with("https://")) << shell.opened[1];
}

TEST_F(MenuCommandsTest, VersionBoxNamesTheProgramAndItsFileVersion) {
  auto& s = start();
  const std::string head =
      "Morvane\xE3\x80\x80"
      "Copyright (C) the Morvane developers, MIT License\n\n";
  // Four states in turn: a version, version data without FileVersion ("None"), empty data, and no
  // data for the file. The last two both read "unidentified".
  versions.files[process.executable] = {{"FileVersion", "1.2.3"}, {"ProductName", "Morvane"}};
  s.MenuClick("VersionA1");
  versions.files[process.executable] = {{"ProductName", "Morvane"}};
  s.MenuClick("VersionA1");
  versions.files[process.executable] = {};
  s.MenuClick("VersionA1");
  versions.files.clear();
  s.MenuClick("VersionA1");
  EXPECT_EQ(tray.informations, (Words{head + "FileVersion : 1.2.3", head + "FileVersion : None",
                                      head + "unidentified", head + "unidentified"}));
}

TEST_F(MenuCommandsTest, ShowingTheDialogSuspendsHotKeysOnceAndTheMiddleButtonShowsItToo) {
  auto& s = start("CaptureKey=" + std::to_string(kCtrlShiftF12) + "\r\n");
  // The first hot key is on by default, so giving it a key is enough for one grab.
  ASSERT_EQ(hotKeys.grabs.size(), 1u);
  s.TrayIcon1MouseDown(MouseButton::Middle);
  EXPECT_TRUE(view.shown);
  EXPECT_TRUE(hotKeys.grabs.empty());

  // A second show while open keeps the first snapshot: Cancel returns to the settings of before.
  s.settings().setText(Field::SaveFile, "edited");
  s.MenuClick("MorvaneS1");
  EXPECT_EQ(view.showCalls, 2);
  s.bCancelClick();
  EXPECT_EQ(s.settings().text(Field::SaveFile), "");
  EXPECT_FALSE(view.shown);
}

TEST_F(MenuCommandsTest, CancelRestoresTheSettingsTheirHotKeysAndTheModeCheck) {
  auto& s = start("CaptureKey=" + std::to_string(kCtrlShiftF12) + "\r\nViewModesMenu=1\r\n");
  s.MorvaneS1Click();
  s.settings().setIndex(Field::GraphicFileFormat, 2);
  // Called explicitly after the setting changes, as the menu's check mark is a separate state that
  // Cancel has to restore as well.
  s.UpdateModesMenu();
  EXPECT_TRUE(s.menu().item("PNGMode").checked);
  s.settings().setShortCut(Field::CaptureKey, 0);
  // Counted just before Cancel, so the comparison below sees only the reloads that Cancel makes.
  const int reloads = view.reloads;

  s.bCancelClick();
  EXPECT_EQ(s.settings().index(Field::GraphicFileFormat), 0);
  EXPECT_TRUE(s.menu().item("BitmapMode").checked);
  EXPECT_EQ(hotKeys.grabs.size(), 1u);  // the restored key, not the edited one
  EXPECT_GT(view.reloads, reloads);
  EXPECT_EQ(iniText(), "[tester]\r\nCaptureKey=" + std::to_string(kCtrlShiftF12) +
                           "\r\nViewModesMenu=1\r\n");  // nothing saved
}

TEST_F(MenuCommandsTest, OkAppliesSavesHidesAndChoosesTheSoundAnew) {
  std::ofstream(folder / "a.wav") << "RIFF";
  std::ofstream(folder / "b.wav") << "RIFF";
  SaveListFile((folder / "SoundFiles.lst").string(),
               {(folder / "a.wav").string(), (folder / "b.wav").string()});
  // Entry 0 is a.wav. It must not be heard, because OK chooses again before the first capture.
  random.answers = {0};
  auto& s = start("SoundMode=1\r\nPRIORITY=1\r\n");
  s.MorvaneS1Click();
  s.settings().setIndex(Field::GraphicFileFormat, 1);
  s.settings().setShortCut(Field::CaptureKey, static_cast<TShortCut>(kCtrlShiftF12));
  s.settings().setIndex(Field::PRIORITY, 0);
  s.settings().setLines(Field::DisableTitles, {"secret"});
  // Queued before OK, whose new choice is entry 1, b.wav. SoundMode=1 keeps that choice, so both
  // captures play the same file.
  random.answers = {1};

  s.bOKClick();
  EXPECT_FALSE(view.shown);
  EXPECT_EQ(hotKeys.grabs.size(), 1u);
  EXPECT_NE(iniText().find("GraphicFileFormat=1\r\n"), std::string::npos);
  // The lines go to a list file of their own beside the settings file, not into it.
  EXPECT_EQ(LoadListFile((folder / "DisableTitles.lst").string()), Words{"secret"});
  EXPECT_EQ(tray.hint, "Morvane - Save mode:JPEG");
  EXPECT_EQ(process.priorities.back(), PriorityClass::High);
  s.Capture(ckDesktop);
  s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  EXPECT_EQ(sound.played, (Words{(folder / "b.wav").string(), (folder / "b.wav").string()}));
}

// The tray menu is also the dialog's context menu: a save mode chosen there while the dialog is
// open must show in the dialog, whose OK then saves what the user sees.
TEST_F(MenuCommandsTest, SaveModeChosenWhileTheDialogIsOpenShowsInTheDialog) {
  auto& s = start("ViewModesMenu=1\r\n");
  // -1 is the index of no format, so a dialog that was never reloaded fails the comparison.
  int shownFormat = -1;
  // Reads the setting at the moment of the reload. The test passes only if the format has changed
  // before the dialog is told to show it.
  view.whenReloaded = [&] { shownFormat = s.settings().index(Field::GraphicFileFormat); };
  s.MorvaneS1Click();
  for (const auto& [item, format] : {std::pair{"PNGMode", 2}, std::pair{"PSDMode", 3}}) {
    s.MenuClick(item);
    EXPECT_EQ(shownFormat, format) << item;
  }
  s.bOKClick();
  EXPECT_NE(iniText().find("GraphicFileFormat=3\r\n"), std::string::npos) << iniText();
}

TEST_F(MenuCommandsTest, OkThatCannotSaveKeepsTheDialogOpenAndStops) {
  auto& s = start();
  s.MorvaneS1Click();
  s.settings().setLines(Field::DisableTitles, {"secret"});
  // The file has to go first, since a folder cannot be created under a name that a file holds.
  fs::remove(folder / "morvane.ini");
  fs::create_directory(folder / "morvane.ini");  // no file can be written there
  EXPECT_THROW(s.bOKClick(), std::exception);
  EXPECT_TRUE(view.shown);
  // The settings file is written before the lists, so its failure leaves the list file uncreated.
  EXPECT_FALSE(fs::exists(folder / "DisableTitles.lst"));
}

TEST_F(MenuCommandsTest, SoundModeOneKeepsItsEntryUntilOkAndPlaysNothingPastTheList) {
  const Words sounds{(folder / "a.wav").string(), (folder / "b.wav").string(),
                     (folder / "c.wav").string()};
  for (const auto& file : sounds) std::ofstream(file) << "RIFF";
  SaveListFile((folder / "SoundFiles.lst").string(), sounds);
  // A draw for every capture would play c, a, b. One kept choice plays c three times.
  random.answers = {2, 0, 1};
  auto& s = start("SoundMode=1\r\n");
  for (int i = 0; i < 3; ++i) s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  EXPECT_EQ(sound.played, Words(3, sounds[2]));

  // All lines deleted: the kept index points past the list and nothing plays.
  s.MorvaneS1Click();
  s.settings().setLines(Field::SoundFiles, {});
  s.bOKClick();
  sound.played.clear();
  s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  EXPECT_TRUE(sound.played.empty());
}

TEST_F(MenuCommandsTest, PickersSetTheirFieldOnlyWhenConfirmed) {
  auto& s = start();
  const std::string before = s.settings().text(Field::SaveFolder);
  // The fake has no answer yet, which stands for a cancelled picker: it opens at the current
  // folder and changes nothing.
  s.SaveFolderButtonClick();
  EXPECT_EQ(view.pickedFrom, before);
  EXPECT_EQ(s.settings().text(Field::SaveFolder), before);
  view.folderAnswer = "/shots";
  view.soundFileAnswer = "/sounds/click.wav";
  s.SaveFolderButtonClick();
  s.SoundFileButtonClick();
  EXPECT_EQ(s.settings().text(Field::SaveFolder), "/shots");
  EXPECT_EQ(s.settings().text(Field::SoundFile), "/sounds/click.wav");
  // One reload for each confirmed picker, none for the cancelled one.
  EXPECT_EQ(view.reloads, 2);

  s.SoundFileDblClick();
  s.settings().setText(Field::SoundFile, "");
  s.SoundFileDblClick();  // an empty text is added too
  EXPECT_EQ(s.settings().lines(Field::SoundFiles), (Words{"/sounds/click.wav", ""}));
}

TEST_F(MenuCommandsTest, DoubleClickCapturesTheWindowThatWasInFront) {
  // With both flags on, the standard capture takes the client area of the window in front, here
  // 108, 130 to 492, 392.
  auto& s = start("ClientOnly=1\r\nActiveWindow=1\r\n");
  FakeWindowSystem::Window panel{7, {0, 0, 1920, 24}, {0, 0, 1920, 24}, "panel", "Panel"};
  panel.taskbar = true;
  // The panel comes first in the window list and is marked as a taskbar. It has to be passed over,
  // so that window 42 is the one asked to come to the front.
  windows.windows.insert(windows.windows.begin(), panel);
  windows.foreground = 0;
  s.TrayIcon1DblClick();
  EXPECT_EQ(windows.requested, std::vector<WindowId>{42});
  ASSERT_EQ(screen.copied.size(), 1u);
  EXPECT_EQ(screen.copied.back(), (Rect{108, 130, 492, 392}));

  // A window that never comes to the front is not captured, and the wait handles events.
  windows.foreground = 0;
  windows.foregroundAfterRequest = false;
  s.TrayIcon1DblClick();
  EXPECT_EQ(screen.copied.size(), 1u);
  // Each turn moves the fake clock on by 100 ms, so the wait runs out without taking real time.
  EXPECT_GT(eventTurns, 0);
}

// The wait must notice the end of the program from either source: the menu's exit, or an event
// loop that reports false. Stopping after exactly two turns shows that it does not run on to the
// fourth, when window 42 would be there to capture.
TEST_F(MenuCommandsTest, DoubleClickWaitEndsWithTheProgramAndCapturesNothing) {
  struct Case {
    const char* how;
    bool bySignal;  // else the menu's exit
  } cases[] = {{"exit from the menu", false}, {"termination signal", true}};
  for (const auto& c : cases) {
    auto& s = start();
    windows.foreground = 0;
    windows.foregroundAfterRequest = false;
    eventTurns = 0;
    // The program begins to end in the second turn; the window would come in the fourth.
    duringEventTurn = [&] {
      // The cast gives both branches the type void, which the conditional operator needs because
      // MenuClick returns nothing.
      if (eventTurns == 2) c.bySignal ? void(ending = true) : s.MenuClick("Exit1");
      if (eventTurns == 4) windows.foreground = 42;
    };
    s.TrayIcon1DblClick();
    EXPECT_EQ(eventTurns, 2) << c.how;
    EXPECT_TRUE(screen.copied.empty()) << c.how;
    s.FinishPendingCaptures();
    EXPECT_TRUE(errors.empty()) << c.how;
    // The function refers to this round's controller and case, and the next start() replaces that
    // controller, so it is removed here. The ending flag is reset because a loop already told to
    // end would cut the next wait short.
    duringEventTurn = nullptr;
    ending = false;
  }
}

}  // namespace
}  // namespace morvane
