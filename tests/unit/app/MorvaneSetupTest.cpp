#include "app/MorvaneSetup.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "ControllerTest.h"
#include "imaging/Sepia.h"
#include "text/FileNames.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr unsigned kCtrlShift = kModControl | kModShift;
constexpr unsigned kF12 = 0x7B;
constexpr int kCtrlShiftF12 = 0x607B;

class MorvaneSetupTest : public ControllerTest {
 protected:
  MorvaneSetupTest() { windows.foreground = 42; }

  // A clipboard change by another program, with the capture it starts written.
  void putOnClipboard(std::optional<ClipboardImage> picture) {
    clipboard.put(std::move(picture));
    setup->FinishPendingCaptures();
  }

  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const auto extension = entry.path().extension();
      if (extension != ".ini" && extension != ".wav")
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A confirmation sound for every capture, so that tests can act while one is on the worker.
  void useConfirmationSound() {
    const auto wav = folder / "click.wav";
    std::ofstream(wav) << "RIFF";
    writeIni("SoundFile=" + wav.string() + "\r\n");
  }
};

TEST_F(MorvaneSetupTest, FirstStartUsesDefaultsAndTheProgramFolder) {
  auto& s = start();
  EXPECT_EQ(s.settings().text(Field::SaveFolder), folder.string() + kPathSeparator);
  EXPECT_EQ(tray.hint, "Morvane - Save mode:BMP");
  EXPECT_TRUE(tray.balloons.empty());  // the first hot key is switched on by default
  EXPECT_EQ(process.priorities, std::vector<PriorityClass>{PriorityClass::Idle});
  EXPECT_FALSE(s.menu().item("CapUnDo").enabled);
}

TEST_F(MorvaneSetupTest, AllHotKeysOffWarnsAtEveryStart) {
  writeIni("UseHotkey1=0\r\n");
  start();
  ASSERT_EQ(tray.balloons.size(), 1u);
  EXPECT_EQ(tray.balloons[0].title, "警告");
  EXPECT_EQ(tray.balloons[0].text, "ホットキーがすべて未使用の設定です。");
  EXPECT_EQ(tray.balloons[0].icon, BalloonIcon::Warning);
  EXPECT_EQ(tray.balloons[0].timeoutSeconds, 10);

  tray.balloons.clear();
  start();
  EXPECT_EQ(tray.balloons.size(), 1u);
}

TEST_F(MorvaneSetupTest, HotKeyCapturesTheDesktopUnderSequenceNames) {
  writeIni("CaptureKey=" + std::to_string(kCtrlShiftF12) + "\r\nSaveFile=shot\r\n");
  auto& s = start();
  ASSERT_TRUE(hotKeys.press(kCtrlShift, kF12));
  ASSERT_TRUE(hotKeys.press(kCtrlShift, kF12));
  s.FinishPendingCaptures();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"shot00000.bmp", "shot00001.bmp"}));
  EXPECT_EQ(screen.copied.back(), (Rect{0, 0, 1920, 1080}));
  EXPECT_TRUE(s.menu().item("CapUnDo").enabled);
  // Idle at start, normal at each press, idle again once no capture is left in flight.
  EXPECT_EQ(process.priorities,
            (std::vector<PriorityClass>{PriorityClass::Idle, PriorityClass::Normal,
                                        PriorityClass::Normal, PriorityClass::Idle}));
}

TEST_F(MorvaneSetupTest, EachScreenKindGrabsItsTarget) {
  struct Case {
    CaptureKind kind;
    Rect expected;
  } cases[] = {
      {ckClientArea, {108, 130, 492, 392}},
      {ckActiveWindow, {100, 100, 500, 400}},
      {ckDesktop, {0, 0, 1920, 1080}},
      {ckStandard, {0, 0, 1920, 1080}},  // ActiveWindow and ClientOnly are off
  };
  auto& s = start();
  for (const auto& c : cases) {
    s.Capture(c.kind);
    EXPECT_EQ(screen.copied.back(), c.expected) << c.kind;
  }
  s.settings().setFlag(Field::ActiveWindow, true);
  s.settings().setFlag(Field::ClientOnly, true);
  s.Capture(ckStandard);
  EXPECT_EQ(screen.copied.back(), (Rect{108, 130, 492, 392}));
}

TEST_F(MorvaneSetupTest, SettingsFileDecidesWhichSlotHoldsWhichKey) {
  constexpr unsigned kF12 = 0x7B, kF11 = 0x7A, kF10 = 0x79, kF9 = 0x78;
  const Rect client{108, 130, 492, 392}, window{100, 100, 500, 400}, desktop{0, 0, 1920, 1080};
  struct Press {
    unsigned key;
    std::optional<Rect> captured;  // empty: nobody holds the key
  };
  struct Case {
    const char* name;
    std::string ini;
    std::map<int, FakeHotKeys::Combination> grabs;
    std::vector<Press> presses;
  };
  // The standard kind takes the whole foreground window here, unlike the desktop slot.
  const std::string keys = "ActiveWindow=1\r\nCaptureKey=24699\r\nCaptureKey2=24698\r\n"
                           "CaptureKey3=24697\r\nCaptureKey4=24696\r\n";
  const Case cases[] = {
      {"slots 1, 3 and 4 on",
       keys + "UseHotkey1=1\r\nUseHotkey2=0\r\nUseHotkey3=1\r\nUseHotkey4=1\r\n",
       {{ckStandard, {kCtrlShift, kF12}},
        {ckActiveWindow, {kCtrlShift, kF10}},
        {ckDesktop, {kCtrlShift, kF9}}},
       {{kF12, window}, {kF11, std::nullopt}, {kF10, window}, {kF9, desktop}}},
      {"slot 2 alone",
       keys + "UseHotkey1=0\r\nUseHotkey2=1\r\n",
       {{ckClientArea, {kCtrlShift, kF11}}},
       {{kF12, std::nullopt}, {kF11, client}, {kF10, std::nullopt}, {kF9, std::nullopt}}},
      {"slot 4 alone", keys + "UseHotkey1=0\r\nUseHotkey4=1\r\n",
       {{ckDesktop, {kCtrlShift, kF9}}},
       {{kF10, std::nullopt}, {kF9, desktop}}},
      {"no key given: nothing to hold", "", {}, {}},
  };
  for (const Case& c : cases) {
    writeIni(c.ini);
    start();
    EXPECT_EQ(hotKeys.grabs, c.grabs) << c.name;
    for (const Press& press : c.presses) {
      screen.copied.clear();
      EXPECT_EQ(hotKeys.press(kCtrlShift, press.key), press.captured.has_value())
          << c.name << ", key " << press.key;
      if (press.captured) {
        EXPECT_EQ(screen.copied.back(), *press.captured) << c.name;
      }
    }
    setup.reset();
    hotKeys.grabs.clear();
  }
}

TEST_F(MorvaneSetupTest, EqualCombinationOnHigherSlotStaysSilent) {
  const std::string key = std::to_string(kCtrlShiftF12);
  writeIni("CaptureKey=" + key + "\r\nUseHotkey2=1\r\nCaptureKey2=" + key + "\r\n");
  start();
  ASSERT_EQ(hotKeys.grabs.size(), 1u);
  EXPECT_EQ(hotKeys.grabs.begin()->first, ckStandard);
}

TEST_F(MorvaneSetupTest, ShowingTheDialogSuspendsAllHotKeys) {
  writeIni("CaptureKey=" + std::to_string(kCtrlShiftF12) + "\r\n");
  auto& s = start();
  s.FormShow();
  EXPECT_TRUE(hotKeys.grabs.empty());
  s.ApplyHotKeys();
  EXPECT_EQ(hotKeys.grabs.size(), 1u);
}

TEST_F(MorvaneSetupTest, IdleExitAfterTheConfiguredMinutes) {
  writeIni("AutoEndTime=1\r\nCaptureKey=" + std::to_string(kCtrlShiftF12) + "\r\n");
  auto& s = start();
  clock.advance(59s);
  s.TimeCheckerTimer();
  EXPECT_EQ(closed, 0);
  s.TrayIcon1MouseDown(MouseButton::Left);  // activity renews the time
  clock.advance(59s);
  s.TimeCheckerTimer();
  EXPECT_EQ(closed, 0);
  clock.advance(1s);
  s.TimeCheckerTimer();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(hotKeys.grabs.empty());

  s.settings().setNumber(Field::AutoEndTime, 0);
  clock.advance(24h);
  s.TimeCheckerTimer();
  EXPECT_EQ(closed, 1);
}

TEST_F(MorvaneSetupTest, SaveModeItemSwitchesTheFormatButNotTheTip) {
  auto& s = start();
  s.menu().ShowModesMenu(true);
  s.MenuClick("PNGMode");
  EXPECT_EQ(s.settings().index(Field::GraphicFileFormat), 2);
  EXPECT_TRUE(s.menu().item("PNGMode").checked);
  EXPECT_FALSE(s.menu().item("BitmapMode").checked);
  EXPECT_EQ(tray.hint, "Morvane - Save mode:BMP");
  s.Capture(ckDesktop);
  EXPECT_EQ(fs::path(s.lastFile()).extension(), ".png");
}

TEST_F(MorvaneSetupTest, UndoDeletesOnlyTheNewestFileOnce) {
  auto& s = start();
  s.Capture(ckDesktop);
  s.Capture(ckDesktop);
  s.MenuClick("CapUnDo");
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
  EXPECT_FALSE(s.menu().item("CapUnDo").enabled);
  s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  fs::remove(s.lastFile());
  s.MenuClick("CapUnDo");  // gone already: nothing happens, the item stays
  EXPECT_TRUE(s.menu().item("CapUnDo").enabled);
}

TEST_F(MorvaneSetupTest, FailedWriteLeavesUndoAloneAndPriorityRaised) {
  auto& s = start();
  // A folder below a plain file can be created by nobody, not even root.
  std::ofstream(folder / "plain") << "x";
  s.settings().setText(Field::SaveFolder, (folder / "plain" / "deeper").string());
  s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(s.menu().item("CapUnDo").enabled);
  EXPECT_EQ(process.priorities.back(), PriorityClass::Normal);
}

// A folder, file name, sound or command longer than the settings file holds would, cut, name
// another place or run another command: it is loaded whole and its use is refused, so nothing is
// written, played or run.
TEST_F(MorvaneSetupTest, TextsTooLongForTheSettingsFileAreRefusedNotCut) {
  std::string longFolder = folder.string();
  while (longFolder.size() <= 5000) longFolder += "/" + std::string(200, 'd');
  const struct Case {
    Field field;
    std::string value;
    bool opensFolder;  // else used by a capture
    std::string message;
  } cases[] = {
      {Field::SaveFolder, longFolder, false,
       "保存フォルダの指定が長すぎます。2047 バイトまでのフォルダを指定してください。"},
      {Field::SaveFile, std::string(3000, 'n'), false,
       "ファイル名の指定が長すぎます。2047 バイトまでのファイル名を指定してください。"},
      {Field::SoundFile, longFolder + "/click.wav", false,
       "サウンドファイルの指定が長すぎます。2047 バイトまでのファイルを指定してください。"},
      {Field::ShellExec, "viewer --tab " + std::string(3000, 'a'), true,
       "実行するコマンドの指定が長すぎます。2047 バイトまでのコマンドを指定してください。"},
  };
  for (const auto& c : cases) {
    const std::string name(Info(c.field).name);
    writeIni(name + "=" + c.value + "\r\n");
    auto& s = start();
    EXPECT_EQ(s.settings().text(c.field), c.value) << name;
    try {
      if (c.opensFolder) {
        s.MenuClick("OpenFolder");
      } else {
        s.Capture(ckDesktop);
      }
      ADD_FAILURE() << name << " was used";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << name;
    }
    s.FinishPendingCaptures();
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{}) << name;
    EXPECT_TRUE(sound.played.empty()) << name;
    EXPECT_TRUE(shell.launched.empty() && shell.opened.empty()) << name;
  }
}

TEST_F(MorvaneSetupTest, ConfirmationSoundPlaysAnExistingFileBeforeSaving) {
  const auto wav = folder / "click.wav";
  std::ofstream(wav) << "RIFF";
  writeIni("SoundFile=" + wav.string() + "\r\n");
  std::vector<bool> fileExistedWhilePlaying;
  sound.whilePlaying = [&](const std::string&) {
    fileExistedWhilePlaying.push_back(fs::exists(folder / "00000.bmp"));
  };
  auto& s = start();
  s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  EXPECT_EQ(sound.played, std::vector<std::string>{wav.string()});
  EXPECT_EQ(fileExistedWhilePlaying, std::vector<bool>{false});
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
  s.settings().setText(Field::SoundFile, (folder / "gone.wav").string());
  s.Capture(ckDesktop);
  s.FinishPendingCaptures();
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(MorvaneSetupTest, MouseClickCaptureOnlyWhenJournalHookIsOff) {
  struct Case {
    const char* journalHook;  // nullptr: the key is missing
    bool installed;
  };
  const Case cases[] = {{nullptr, false}, {"1", false}, {"yes", false}, {"0", true}};
  for (const Case& c : cases) {
    std::string ini = "MouseCapture=2\r\n";
    if (c.journalHook) ini += std::string("JournalHook=") + c.journalHook + "\r\n";
    writeIni(ini);
    start();
    EXPECT_EQ(setup->mouseHookInstalled(), c.installed) << ini;
    EXPECT_EQ(mouseHook.installed(), c.installed) << ini;
    setup.reset();
  }
}

TEST_F(MorvaneSetupTest, ReleaseOfTheChosenButtonCapturesLikeTheFirstHotKey) {
  writeIni("JournalHook=0\r\nMouseCapture=2\r\nActiveWindow=1\r\nSaveFile=click\r\n");
  auto& s = start();
  mouseHook.release(MouseButton::Left);
  mouseHook.release(MouseButton::Middle);
  EXPECT_TRUE(filesInFolder().empty());
  mouseHook.release(MouseButton::Right);
  mouseHook.release(MouseButton::Right);
  s.FinishPendingCaptures();
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"click00000.bmp", "click00001.bmp"}));
  EXPECT_EQ(screen.copied.back(), (Rect{100, 100, 500, 400}));

  s.settings().setIndex(Field::MouseCapture, 0);  // the dialog's choice counts at once
  mouseHook.release(MouseButton::Right);
  s.FinishPendingCaptures();
  EXPECT_EQ(filesInFolder().size(), 2u);

  // A capture that fails is reported, and the next click works.
  s.settings().setIndex(Field::MouseCapture, 1);
  std::ofstream(folder / "plain") << "x";
  s.settings().setText(Field::SaveFolder, (folder / "plain" / "deeper").string());
  mouseHook.release(MouseButton::Left);
  s.FinishPendingCaptures();
  EXPECT_EQ(errors.size(), 1u);
  s.settings().setText(Field::SaveFolder, folder.string());
  mouseHook.release(MouseButton::Left);
  s.FinishPendingCaptures();
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"click00000.bmp", "click00001.bmp",
                                                       "click00002.bmp", "plain"}));
}

TEST_F(MorvaneSetupTest, RefusedMouseHookIsSilentAndTheChoiceStillShown) {
  mouseHook.available = false;
  writeIni("JournalHook=0\r\nMouseCapture=1\r\n");
  auto& s = start();
  EXPECT_TRUE(s.mouseHookInstalled());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(tray.balloons.empty());
}

// A 2 x 1 picture: a red and a blue pixel.
const ClipboardImage kRedBlue{2, 1, {0, 0, 255, 255, 0, 0}};

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(MorvaneSetupTest, ClipboardPictureIsSavedAsA24BitBitmapWithItsPixels) {
  writeIni("ClipSave=1\r\n");
  auto& s = start();
  putOnClipboard(kRedBlue);
  ASSERT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
  const std::string bmp = fileBytes(folder / "00000.bmp");
  ASSERT_EQ(bmp.size(), 54u + 8u);
  EXPECT_EQ(bmp[28], 24);  // bits per pixel, though TrueColor is off
  EXPECT_EQ(bmp.substr(54), std::string("\x00\x00\xff\xff\x00\x00\x00\x00", 8));
  EXPECT_TRUE(s.menu().item("CapUnDo").enabled);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MorvaneSetupTest, PixelsArrivingAfterThePressAreWaitedForBeforeTheFileIsWritten) {
  screen.arriveLater = true;
  auto& s = start();
  s.Capture(ckActiveWindow);
  s.FinishPendingCaptures();
  ASSERT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
  EXPECT_EQ(screen.copied, std::vector<Rect>{(Rect{100, 100, 500, 400})});
  // The bottom row comes first: the screen's pixel (100, 399) is blue 100, green 399 % 256 and
  // red 499 % 256.
  EXPECT_EQ(fileBytes(folder / "00000.bmp").substr(54, 3), "\x64\x8f\xf3");
  EXPECT_TRUE(errors.empty());

  // Pixels that never come leave an empty file, as pixels that cannot be read at once do.
  screen.failCopy = true;
  s.Capture(ckActiveWindow);
  s.FinishPendingCaptures();
  ASSERT_EQ(filesInFolder(), (std::vector<std::string>{"00000.bmp", "00001.bmp"}));
  EXPECT_TRUE(fileBytes(folder / "00001.bmp").empty());
}

TEST_F(MorvaneSetupTest, ClipboardChangesSaveNothingWithoutClipSaveOrAPicture) {
  auto& s = start();
  putOnClipboard(kRedBlue);  // ClipSave is off by default
  s.settings().setFlag(Field::ClipSave, true);
  putOnClipboard(std::nullopt);  // text or another format
  EXPECT_TRUE(filesInFolder().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MorvaneSetupTest, PictureAlreadyOnTheClipboardAtStartIsNotSaved) {
  writeIni("ClipSave=1\r\n");
  clipboard.content = kRedBlue;
  start();
  EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(MorvaneSetupTest, ExcludedTitlesSkipThePictureWhateverTheirCase) {
  struct Case {
    std::vector<std::string> fragments;
    std::string title;
    bool skipped;
  } cases[] = {
      {{"EDITOR"}, "my editor", true},
      {{"editor"}, "MY EDITOR", true},
      {{"edit "}, "my editor", false},  // lines are not trimmed
      {{"edit "}, "edit notes", true},
      {{""}, "my editor", false},  // an empty line never matches
      {{"", "note"}, "Notes", true},
      {{"my"}, "", false},  // nothing matches an empty title
      {{}, "my editor", false},
      {{"x"}, std::string(253, 'a') + "x", true},
      {{"x"}, std::string(254, 'a') + "x", false},  // beyond what the title buffer holds
  };
  writeIni("ClipSave=1\r\nDisplayWarning=1\r\n");
  auto& s = start();
  ClipboardImage picture = kRedBlue;
  for (const auto& c : cases) {
    windows.windows[0].title = c.title;
    s.settings().setLines(Field::DisableTitles, c.fragments);
    tray.balloons.clear();
    const std::size_t before = filesInFolder().size();
    ++picture.bgr[0];  // a picture of its own, so that none is a repeat of the one saved last
    putOnClipboard(picture);
    EXPECT_EQ(filesInFolder().size(), before + (c.skipped ? 0 : 1)) << c.title;
    EXPECT_EQ(tray.balloons.size(), c.skipped ? 1u : 0u) << c.title;
  }
}

TEST_F(MorvaneSetupTest, SkippedPictureIsAnnouncedOnlyWhenWarningsAreOn) {
  writeIni("ClipSave=1\r\nDisplayWarning=1\r\n");
  windows.windows[0].title = "Secret Editor";
  auto& s = start();
  s.settings().setLines(Field::DisableTitles, {"secret"});
  putOnClipboard(kRedBlue);
  ASSERT_EQ(tray.balloons.size(), 1u);
  EXPECT_EQ(tray.balloons[0].title, "クリップボード例外処理");
  EXPECT_EQ(tray.balloons[0].text,
            "\"Secret Editor\"\r\n例外処理のタイトルのためクリップボード内の画像を保存しません。");
  EXPECT_EQ(tray.balloons[0].icon, BalloonIcon::Information);
  EXPECT_EQ(tray.balloons[0].timeoutSeconds, 10);

  s.settings().setFlag(Field::DisplayWarning, false);
  putOnClipboard(kRedBlue);
  EXPECT_EQ(tray.balloons.size(), 1u);
  EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(MorvaneSetupTest, ClipboardPictureGoesToTheFolderOfTheWindowInFront) {
  writeIni("ClipSave=1\r\nClientName=1\r\n");
  start();
  putOnClipboard(kRedBlue);
  EXPECT_TRUE(fs::exists(folder / "Editor" / "00000.bmp"));
}

TEST_F(MorvaneSetupTest, UnreadableClipboardPictureIsReportedAndNothingIsWritten) {
  writeIni("ClipSave=1\r\n");
  start();
  clipboard.readable = false;
  putOnClipboard(kRedBlue);
  EXPECT_EQ(errors, std::vector<std::string>{"未対応のクリップボード データです"});
  clipboard.readable = true;
  putOnClipboard(kRedBlue);
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
}

// A clipboard manager that takes over a picture (when its program exits, or to keep the
// clipboard from going empty) announces the very same picture as new contents.
TEST_F(MorvaneSetupTest, ClipboardPictureIsSavedOnlyWhenItDiffersFromTheOneTakenLast) {
  const ClipboardImage blueRed{2, 1, {255, 0, 0, 0, 0, 255}};
  const ClipboardImage sameBytesStanding{1, 2, kRedBlue.bgr};
  struct Step {
    std::optional<ClipboardImage> picture;
    bool saved;
    const char* what;
  } steps[] = {
      {std::nullopt, false, "text"},
      {kRedBlue, false, "the same picture again after text"},
      {blueRed, true, "another picture"},
      {kRedBlue, true, "the first picture after another one"},
      {sameBytesStanding, true, "the same bytes in another size"},
  };
  writeIni("ClipSave=1\r\n");
  start();
  // The new owner takes over while the first file is still being written.
  clipboard.put(kRedBlue);
  clipboard.put(kRedBlue);
  setup->FinishPendingCaptures();
  ASSERT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
  for (const auto& step : steps) {
    const std::size_t before = filesInFolder().size();
    putOnClipboard(step.picture);
    EXPECT_EQ(filesInFolder().size(), before + (step.saved ? 1 : 0)) << step.what;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(MorvaneSetupTest, PictureWhoseWriteFailedIsSavedWhenCopiedAgain) {
  writeIni("ClipSave=1\r\n");
  auto& s = start();
  const std::string saveFolder = s.settings().text(Field::SaveFolder);
  std::ofstream(folder / "plain") << "x";
  s.settings().setText(Field::SaveFolder, (folder / "plain" / "deeper").string());
  putOnClipboard(kRedBlue);
  ASSERT_EQ(errors.size(), 1u);
  s.settings().setText(Field::SaveFolder, saveFolder);
  putOnClipboard(kRedBlue);
  EXPECT_TRUE(fs::exists(folder / "00000.bmp"));
}

// The first pixel of a bottom-up 24-bit BMP, as blue, green, red.
std::array<std::uint8_t, 3> topLeftOfBmp(const fs::path& file, int height) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::size_t width = (bytes.size() - 54) / std::size_t(height) / 3;
  const std::size_t topRow = 54 + std::size_t(height - 1) * ((width * 3 + 3) & ~std::size_t(3));
  return {std::uint8_t(bytes.at(topRow)), std::uint8_t(bytes.at(topRow + 1)),
          std::uint8_t(bytes.at(topRow + 2))};
}

// Holds the confirmation sound (and so the capture worker) until released.
struct SoundGate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;

  void wait() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [this] { return open; });
  }
  void release() {
    {
      const std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

TEST_F(MorvaneSetupTest, PressesAreGrabbedAtOnceAndWrittenInPressOrder) {
  useConfirmationSound();
  windows.screen = {0, 0, 64, 48};
  SoundGate gate;
  sound.whilePlaying = [&](const std::string&) { gate.wait(); };
  auto& s = start();
  std::vector<CaptureOutcome> outcomes;
  const auto record = [&](const CaptureOutcome& outcome) { outcomes.push_back(outcome); };

  screen.pixelAt = [](int, int) { return FakeScreenPixels::Bgr{0, 0, 200}; };
  s.Capture(ckDesktop, record);
  screen.pixelAt = [](int, int) { return FakeScreenPixels::Bgr{200, 0, 0}; };
  s.Capture(ckDesktop, record);  // the first is still held in its sound on the worker
  EXPECT_EQ(screen.copied.size(), 2u);
  EXPECT_EQ(fs::path(s.lastFile()).filename(),
            "00001.bmp");  // 00000 belongs to the capture in flight
  EXPECT_TRUE(outcomes.empty());

  gate.release();
  s.FinishPendingCaptures();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(fs::path(outcomes[0].path).filename(), "00000.bmp");
  EXPECT_EQ(fs::path(outcomes[1].path).filename(), "00001.bmp");
  EXPECT_EQ(topLeftOfBmp(folder / "00000.bmp", 48), (std::array<std::uint8_t, 3>{0, 0, 200}));
  EXPECT_EQ(topLeftOfBmp(folder / "00001.bmp", 48), (std::array<std::uint8_t, 3>{200, 0, 0}));
  EXPECT_TRUE(errors.empty());
}

// Turns handed from the test to the worker. Not std::counting_semaphore: the MinGW build's loses
// wake-ups under Wine now and then, and the waiting worker never wakes.
class Permits {
 public:
  void acquire() {
    std::unique_lock lock(mutex_);
    handedOut_.wait(lock, [this] { return count_ > 0; });
    --count_;
  }
  void release(int count = 1) {
    {
      const std::lock_guard lock(mutex_);
      count_ += count;
    }
    handedOut_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable handedOut_;
  int count_ = 0;
};

TEST_F(MorvaneSetupTest, APressBeyondTheBudgetWaitsWithoutHoldingTheMainThread) {
  useConfirmationSound();
  windows.screen = {0, 0, 64, 48};
  captureBudget = 1;  // one picture in flight at a time
  Permits sounds;  // each capture's sound waits for its turn
  sound.whilePlaying = [&](const std::string&) { sounds.acquire(); };
  auto& s = start();
  std::promise<void> firstEnded;
  setup->setMainThreadWake([&, once = true]() mutable {
    if (std::exchange(once, false)) firstEnded.set_value();
  });
  std::vector<std::string> written;
  const auto record = [&](const CaptureOutcome& outcome) {
    written.push_back(fs::path(outcome.path).filename().string());
  };

  screen.pixelAt = [](int, int) { return FakeScreenPixels::Bgr{0, 0, 200}; };
  s.Capture(ckDesktop, record);
  s.Capture(ckDesktop, record);  // returns although the first picture fills the budget
  s.Capture(ckDesktop, record);
  EXPECT_EQ(screen.copied.size(), 1u);
  EXPECT_EQ(fs::path(s.lastFile()).filename(), "00000.bmp");

  // Room comes back: the next waiting press is grabbed then, showing the screen of that moment.
  screen.pixelAt = [](int, int) { return FakeScreenPixels::Bgr{200, 0, 0}; };
  sounds.release();
  firstEnded.get_future().wait();
  s.DeliverFinishedCaptures();
  EXPECT_EQ(screen.copied.size(), 2u);
  sounds.release(2);
  s.FinishPendingCaptures();
  EXPECT_EQ(screen.copied.size(), 3u);
  EXPECT_EQ(written, (std::vector<std::string>{"00000.bmp", "00001.bmp", "00002.bmp"}));
  EXPECT_EQ(topLeftOfBmp(folder / "00000.bmp", 48), (std::array<std::uint8_t, 3>{0, 0, 200}));
  EXPECT_EQ(topLeftOfBmp(folder / "00001.bmp", 48), (std::array<std::uint8_t, 3>{200, 0, 0}));
  EXPECT_TRUE(errors.empty());
}

// The menu's Exit, or the event loop ending on a signal.
TEST_F(MorvaneSetupTest, ExitWritesWhatWasGrabbedAndDropsPressesThatWaitForRoom) {
  const struct {
    const char* ending;
    std::function<void(TMorvaneSetup&)> end;
    int closedByUs;
  } cases[] = {
      {"menu", [](TMorvaneSetup& s) { s.MenuClick("Exit1"); }, 1},
      {"signal", [](TMorvaneSetup& s) { s.FinishGrabbedCaptures(); }, 0},
  };
  for (const auto& [ending, end, closedByUs] : cases) {
    SCOPED_TRACE(ending);
    fs::remove_all(folder / "00000.bmp");
    closed = 0;
    screen.copied.clear();
    useConfirmationSound();
    windows.screen = {0, 0, 8, 8};
    captureBudget = 1;
    SoundGate gate;
    sound.whilePlaying = [&](const std::string&) { gate.wait(); };
    auto& s = start();
    s.Capture(ckDesktop);
    s.Capture(ckDesktop);  // waits for room
    gate.release();
    end(s);
    s.Capture(ckDesktop);  // a press arriving while the program closes
    s.FinishPendingCaptures();
    EXPECT_EQ(closed, closedByUs);
    EXPECT_EQ(screen.copied.size(), 1u);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});
  }
}

TEST_F(MorvaneSetupTest, TheBudgetCountsTheStoreAClipboardPictureMovesIntoBesideIt) {
  const auto wav = folder / "click.wav";
  std::ofstream(wav) << "RIFF";
  writeIni("ClipSave=1\r\nSoundFile=" + wav.string() + "\r\n");
  windows.screen = {0, 0, 64, 48};
  captureBudget = std::size_t(TBitmap::StrideOf(64)) * 48 + 1;  // one screen picture and a byte
  SoundGate first;
  SoundGate second;
  SoundGate* gate = &first;
  sound.whilePlaying = [&](const std::string&) { gate->wait(); };
  auto& s = start();

  s.Capture(ckDesktop);
  s.Capture(ckDesktop);  // a screen picture in flight leaves room
  EXPECT_EQ(screen.copied.size(), 2u);
  first.release();
  s.FinishPendingCaptures();

  // The same size from the clipboard holds its screen-format copy until the worker has moved it
  // into a store: twice the bytes, which fill the budget.
  gate = &second;
  clipboard.put(ClipboardImage{64, 48, std::vector<std::uint8_t>(64 * 48 * 3, 0)});
  s.Capture(ckDesktop);
  EXPECT_EQ(screen.copied.size(), 2u);
  second.release();
  s.FinishPendingCaptures();
  EXPECT_EQ(screen.copied.size(), 3u);
  EXPECT_EQ(filesInFolder().size(), 4u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MorvaneSetupTest, FailedWriteIsReportedForItsOwnCaptureAndUndoDeletesNothing) {
  windows.screen = {0, 0, 8, 8};
  auto& s = start();
  const std::string saveFolder = s.settings().text(Field::SaveFolder);
  std::ofstream(folder / "plain") << "x";  // no folder can be made below a plain file
  std::vector<CaptureOutcome> outcomes;
  const auto record = [&](const CaptureOutcome& outcome) { outcomes.push_back(outcome); };

  s.Capture(ckDesktop, record);
  s.settings().setText(Field::SaveFolder, path("plain/deeper"));
  s.Capture(ckDesktop, record);
  s.settings().setText(Field::SaveFolder, saveFolder);
  s.Capture(ckDesktop, record);
  s.FinishPendingCaptures();

  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[0].written());
  EXPECT_FALSE(outcomes[1].written());
  EXPECT_TRUE(outcomes[2].written());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], outcomes[1].error);
  EXPECT_NE(errors[0].find("plain/deeper"), std::string::npos) << errors[0];
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"00000.bmp", "00001.bmp", "plain"}));

  // The undo target is the name of the failed capture, which names no file: nothing goes.
  s.settings().setText(Field::SaveFolder, path("plain/deeper"));
  s.Capture(ckDesktop);
  s.MenuClick("CapUnDo");
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"00000.bmp", "00001.bmp", "plain"}));
}

// The priority a capture leaves behind is the one set when it ends: OK may have changed it
// while the capture was in flight. Until then the capture keeps normal priority.
TEST_F(MorvaneSetupTest, PriorityAfterACaptureFollowsTheSettingInForceWhenItEnds) {
  const struct {
    int atThePress;
    int changedTo;
    PriorityClass whileInFlight;
    PriorityClass afterwards;
  } cases[] = {
      {2, 1, PriorityClass::Normal, PriorityClass::Normal},
      {2, 0, PriorityClass::High, PriorityClass::High},
      {1, 2, PriorityClass::Normal, PriorityClass::Idle},
  };
  for (const auto& c : cases) {
    const auto wav = folder / "click.wav";
    std::ofstream(wav) << "RIFF";
    writeIni("SoundFile=" + wav.string() + "\r\nPRIORITY=" + std::to_string(c.atThePress) + "\r\n");
    SoundGate gate;
    sound.whilePlaying = [&](const std::string&) { gate.wait(); };
    auto& s = start();
    s.Capture(ckDesktop);
    s.settings().setIndex(Field::PRIORITY, c.changedTo);
    s.bOKClick();
    EXPECT_EQ(process.priorities.back(), c.whileInFlight) << c.atThePress << " to " << c.changedTo;
    gate.release();
    s.FinishPendingCaptures();
    EXPECT_EQ(process.priorities.back(), c.afterwards) << c.atThePress << " to " << c.changedTo;
    setup.reset();
  }
}

// Undo removes the file of the newest press only: an older capture that succeeds after a newer
// one was pressed (and failed) leaves the undo target with the newer one.
TEST_F(MorvaneSetupTest, UndoTargetsTheNewestPressWhenAnOlderCaptureEndsWell) {
  useConfirmationSound();
  windows.screen = {0, 0, 8, 8};
  SoundGate gate;
  sound.whilePlaying = [&](const std::string&) { gate.wait(); };
  auto& s = start();
  const std::string saveFolder = s.settings().text(Field::SaveFolder);
  std::ofstream(folder / "plain") << "x";  // no folder can be made below a plain file
  s.Capture(ckDesktop);                    // held in its sound until the newer press is made
  s.settings().setText(Field::SaveFolder, path("plain/deeper"));
  s.Capture(ckDesktop);
  gate.release();
  s.FinishPendingCaptures();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(s.menu().item("CapUnDo").enabled);

  s.MenuClick("CapUnDo");
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"00000.bmp", "plain"}));
}

// Presses made while a large picture is being compressed and written must not take its name: it
// stays reserved until its file stands. Each press keeps the name it was given at the press.
TEST_F(MorvaneSetupTest, NameStaysReservedUntilItsFileStands) {
  writeIni("GraphicFileFormat=2\r\nPNGCompLevel=9\r\n");
  windows.screen = {0, 0, 1600, 1200};
  screen.pixelAt = [](int x, int y) {  // noise, which compresses slowly
    const std::uint32_t h =
        (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u;
    return FakeScreenPixels::Bgr{std::uint8_t(h >> 24), std::uint8_t(h >> 16),
                                 std::uint8_t(h >> 8)};
  };
  auto& s = start();
  std::vector<std::string> claimed;
  std::vector<CaptureOutcome> outcomes;
  const auto record = [&](const CaptureOutcome& outcome) { outcomes.push_back(outcome); };
  s.Capture(ckDesktop, record);
  claimed.push_back(s.lastFile());
  while (outcomes.empty() && claimed.size() < 100) {
    s.Capture(ckClientArea, record);  // a small picture, pressed while the large one is written
    claimed.push_back(s.lastFile());
    s.DeliverFinishedCaptures();
  }
  s.FinishPendingCaptures();
  ASSERT_EQ(outcomes.size(), claimed.size());
  for (std::size_t i = 0; i < claimed.size(); ++i) {
    EXPECT_EQ(outcomes[i].path, claimed[i]) << "press " << i;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(MorvaneSetupTest, UndoAndExitWaitForTheCaptureInProgress) {
  useConfirmationSound();
  windows.screen = {0, 0, 8, 8};
  // Long enough that a command that did not wait would find no file yet.
  sound.whilePlaying = [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  };
  auto& s = start();
  s.Capture(ckDesktop);
  s.Capture(ckDesktop);
  s.MenuClick("CapUnDo");
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"00000.bmp"});

  s.Capture(ckDesktop);
  s.MenuClick("Exit1");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"00000.bmp", "00001.bmp"}));
}

TEST_F(MorvaneSetupTest, NameTakenWhileWritingMovesTheCaptureToTheNextFreeName) {
  useConfirmationSound();
  windows.screen = {0, 0, 8, 8};
  // Another program saves into the same folder while our capture is under way.
  sound.whilePlaying = [&](const std::string&) { std::ofstream(folder / "00000.bmp") << "theirs"; };
  auto& s = start();
  std::vector<CaptureOutcome> outcomes;
  s.Capture(ckDesktop, [&](const CaptureOutcome& outcome) { outcomes.push_back(outcome); });
  s.FinishPendingCaptures();

  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(fs::path(outcomes[0].path).filename(), "00001.bmp");
  EXPECT_EQ(fs::path(s.lastFile()).filename(), "00001.bmp");
  std::ifstream theirs(folder / "00000.bmp");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(theirs), {}), "theirs");
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"00000.bmp", "00001.bmp"}));
}

TEST_F(MorvaneSetupTest, CapturesAndTrayPressesRenewTheActivityTime) {
  writeIni("AutoEndTime=1\r\n");
  windows.screen = {0, 0, 8, 8};
  const std::pair<const char*, std::function<void(TMorvaneSetup&)>> renewals[] = {
      {"capture", [](TMorvaneSetup& s) { s.Capture(ckDesktop); }},
      {"tray press", [](TMorvaneSetup& s) { s.TrayIcon1MouseDown(MouseButton::Right); }},
  };
  for (const auto& [what, renew] : renewals) {
    closed = 0;
    auto& s = start();
    clock.advance(59s);
    renew(s);
    clock.advance(59s);
    s.TimeCheckerTimer();
    const int closedWithinTheMinute = closed;
    clock.advance(1s);
    s.TimeCheckerTimer();
    EXPECT_EQ(closedWithinTheMinute, 0) << what;
    EXPECT_EQ(closed, 1) << what;
  }
}

TEST_F(MorvaneSetupTest, SepiaTonesScreenAndClipboardPictures) {
  writeIni("Sepia=1\r\n");
  windows.screen = {0, 0, 8, 8};
  const FakeScreenPixels::Bgr colour{30, 140, 220};
  screen.pixelAt = [&](int, int) { return colour; };
  clipboard.content = ClipboardImage{2, 2, std::vector<std::uint8_t>(12, 0)};
  for (std::size_t i = 0; i < 12; i += 3) {
    clipboard.content->bgr[i] = colour.b;
    clipboard.content->bgr[i + 1] = colour.g;
    clipboard.content->bgr[i + 2] = colour.r;
  }
  TBitmap expected(1, 1);
  expected.pixels().row(0)[0] = colour.b;
  expected.pixels().row(0)[1] = colour.g;
  expected.pixels().row(0)[2] = colour.r;
  ApplySepia(expected);
  const std::array<std::uint8_t, 3> toned{expected.row(0)[0], expected.row(0)[1],
                                          expected.row(0)[2]};
  ASSERT_NE(toned, (std::array<std::uint8_t, 3>{colour.b, colour.g, colour.r}));

  auto& s = start();
  s.Capture(ckDesktop);
  s.Capture(ckClipboard);  // a clipboard picture must become 24-bit before it can be toned
  s.FinishPendingCaptures();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(topLeftOfBmp(folder / "00000.bmp", 8), toned);
  EXPECT_EQ(topLeftOfBmp(folder / "00001.bmp", 2), toned);
}

}  // namespace
}  // namespace morvane
