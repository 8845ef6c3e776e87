/*
 * Checks how capture settings are loaded from an ini file, saved to it and put back from a
 * snapshot. Most tests write a file into a temporary folder, load or save through the shared
 * fixture, and then compare the settings, the file's bytes and the names left in the folder.
 * Failures are provoked with real means: file size limits, permissions, FIFOs, links and files of
 * other users. The ownership tests run only for the superuser and do part of their work as an
 * ordinary user.
 */
#include "settings/AutoIni.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <utility>
#include <vector>

#include "settings/FileErrors.h"
#include "settings/WholeFile.h"
#include "unit/settings/OrdinaryUser.h"
#include "unit/settings/TempFolder.h"

namespace morvane {
namespace {

// Compared byte for byte, so the order of the keys, the CRLF ends and the defaults are all part of
// the expectation. The lists, such as DisableTitles, have no key here.
const std::string kFirstRunFile =
    "[alice]\r\n"
    "MorvaneSetupTop=0\r\nMorvaneSetupLeft=0\r\nCaptureKey=0\r\nSaveFolder=\r\n"
    "ClientName=0\r\nIncludeCursor=0\r\nTrueColor=0\r\nActiveWindow=0\r\nSepia=0\r\n"
    "SaveFile=\r\nClipSave=0\r\nClientOnly=0\r\nGraphicFileFormat=0\r\nUseHotkey1=1\r\n"
    "ViewModesMenu=0\r\nShellExec=\r\nAutoEndTime=0\r\nPNGCompLevel=9\r\nNameRule=0\r\n"
    "UseHotkey4=0\r\nUseHotkey3=0\r\nUseHotkey2=0\r\nCaptureKey4=0\r\nCaptureKey3=0\r\n"
    "CaptureKey2=0\r\ncbProgressive=0\r\nsbCompress=85\r\nDisplayWarning=0\r\n"
    "NotCaptureTitle=0\r\nSoundMode=0\r\nSoundFile=\r\nPRIORITY=2\r\nMouseCapture=0\r\n";

// GoogleTest builds a new fixture for each test, so no folder, settings or snapshot passes from
// one test to the next.
class AutoIniTest : public testing::Test {
 protected:
  TempFolder folder;
  CaptureSettings settings;
  TAutoIni store;

  // With an empty Section the store would take the executable's file name instead, and the tests'
  // [alice] sections would not be found.
  AutoIniTest() { store.Section = "alice"; }

  void load() { store.LoadFromIni(folder.executable(), settings); }
  void save() { store.SaveToIni(folder.executable(), settings); }
};

TEST_F(AutoIniTest, FirstRunLoadsDefaultsAndTheFirstSaveWritesEveryKeyInOrder) {
  // The list is filled before loading to show two things: loading leaves it alone, and the save
  // below writes no key for it.
  settings.setLines(Field::DisableTitles, {"never written to the settings file"});
  load();
  EXPECT_EQ(settings.lines(Field::DisableTitles).size(), 1u);
  save();
  EXPECT_EQ(folder.read("morvane.ini"), kFirstRunFile);
  // The folder's names are compared as a whole, so a temporary file left behind by the save would
  // fail the test.
  EXPECT_EQ(folder.names(), std::set<std::string>{"morvane.ini"});
}

TEST_F(AutoIniTest, EachUserSaveTouchesOnlyItsOwnSection) {
  folder.write("morvane.ini",
               "; shared by everyone on this machine\n"
               "[bob]\n"
               "SaveFolder=/home/bob/shots\n"
               "Unknown=kept\n");
  settings.setText(Field::SaveFolder, "/home/alice/shots");
  save();
  const std::string afterAlice = folder.read("morvane.ini");
  // The file was written with LF and comes back with CRLF. The comment and the unknown key
  // survive, and the new section goes after the last one.
  EXPECT_TRUE(afterAlice.starts_with(
      "; shared by everyone on this machine\r\n[bob]\r\nSaveFolder=/home/bob/shots\r\n"
      "Unknown=kept\r\n[alice]\r\n"))
      << afterAlice;

  CaptureSettings bobSettings;
  TAutoIni bob;
  // The file says [bob]; the different case shows that the section is found without regard to it.
  bob.Section = "BOB";
  bob.LoadFromIni(folder.executable(), bobSettings);
  EXPECT_EQ(bobSettings.text(Field::SaveFolder), "/home/bob/shots");
  bobSettings.setFlag(Field::ClipSave, true);
  bob.SaveToIni(folder.executable(), bobSettings);

  const std::string afterBob = folder.read("morvane.ini");
  // Alice's section is the last, so the text from its header to the end of the file must be the
  // same before and after Bob's save. Bob's new keys have to land above that header.
  const std::size_t aliceStarts = afterBob.find("[alice]");
  EXPECT_EQ(afterBob.substr(aliceStarts), afterAlice.substr(afterAlice.find("[alice]")));
  EXPECT_NE(afterBob.find("Unknown=kept\r\n"), std::string::npos);
  EXPECT_NE(afterBob.find("ClipSave=1\r\n"), std::string::npos);
}

TEST_F(AutoIniTest, HandEditedValuesLoadByTheReadingRules) {
  folder.write("morvane.ini",
               "[Alice]\n"
               "GraphicFileFormat=0x2\n"
               "UseHotkey2=yes\n"
               "UseHotkey3=2\n"
               "ShellExec=\"/usr/bin/my files\"\n"
               "SaveFile=" +
                   std::string(3000, 'n') +
                   "\n"
                   "SaveFolder=/" +
                   std::string(3000, 'f') +
                   "\n"
                   "NameRule=5\n"
                   "SoundMode=-4\n"
                   "sbCompress=abc\n"
                   "CaptureKey=0x4041\n"
                   "PRIORITY=0\n");
  // These two fields have no key in the file and show different rules: a missing text keeps its
  // value, while a missing integer becomes 0, as the last check shows.
  settings.setText(Field::SoundFile, "kept when missing");
  settings.setInteger(Field::MorvaneSetupTop, 300);
  load();

  EXPECT_EQ(settings.index(Field::GraphicFileFormat), 2);
  // "yes" is no integer and leaves the flag off, while 2 turns its flag on, as it is not zero.
  EXPECT_FALSE(settings.flag(Field::UseHotkey2));
  EXPECT_TRUE(settings.flag(Field::UseHotkey3));
  EXPECT_EQ(settings.text(Field::ShellExec), "/usr/bin/my files");
  // Texts are never cut: cut, each would name another file or folder.
  EXPECT_EQ(settings.text(Field::SaveFile), std::string(3000, 'n'));
  EXPECT_EQ(settings.text(Field::SaveFolder), "/" + std::string(3000, 'f'));
  // Indexes are brought into range: 5 becomes 1, the last item of NameRule, and -4 becomes -1, the
  // lowest index.
  EXPECT_EQ(settings.index(Field::NameRule), 1);
  EXPECT_EQ(settings.index(Field::SoundMode), -1);
  // The text stays as it was typed; only asking for the number turns "abc" into 1, the field's
  // minimum.
  EXPECT_EQ(settings.text(Field::sbCompress), "abc");
  EXPECT_EQ(settings.number(Field::sbCompress), 1);
  EXPECT_EQ(settings.shortCut(Field::CaptureKey), 0x4041);
  EXPECT_EQ(settings.index(Field::PRIORITY), 0);
  EXPECT_EQ(settings.text(Field::SoundFile), "kept when missing");
  EXPECT_EQ(settings.integer(Field::MorvaneSetupTop), 0);
}

TEST_F(AutoIniTest, GraphicFileFormatBeyondItsItemsLoadsAsTheLastItem) {
  // The items count from 0, so the last of the four has index 3.
  folder.write("morvane.ini", "[alice]\r\nGraphicFileFormat=5\r\n");
  load();
  EXPECT_EQ(settings.index(Field::GraphicFileFormat), 3);
}

// The ini path drops the extension of the executable but the section keeps it: morvane.bin gives
// morvane.ini and [morvane.bin]. The dot in the folder v1.2 must not be taken for the start of an
// extension.
TEST_F(AutoIniTest, SectionFallsBackToTheExecutableFileName) {
  struct Case {
    std::string executable;
    std::string iniFile;
    std::string section;
  } cases[] = {
      {"/opt/morvane/morvane", "/opt/morvane/morvane.ini", "morvane"},
      {"/opt/morvane/morvane.bin", "/opt/morvane/morvane.ini", "morvane.bin"},
      {"/opt/v1.2/morvane", "/opt/v1.2/morvane.ini", "morvane"},
  };
  for (const auto& [executable, iniFile, section] : cases) {
    TAutoIni noUser;
    // This call comes first because the section is still empty until the executable's path has
    // been handed over.
    EXPECT_EQ(noUser.ResolveIniPath(executable), iniFile);
    EXPECT_EQ(noUser.Section, section) << executable;
  }
}

TEST_F(AutoIniTest, AUsersOwnSettingsFileGetsItsFolderAtTheFirstSave) {
  // A path set here takes the place of the one derived from the executable. Neither config nor
  // config/morvane exists yet, so the save has to create both.
  store.IniPath = folder.path("config/morvane/morvane.ini");
  settings.setText(Field::SaveFile, "shot");
  save();
  EXPECT_EQ(folder.names(), std::set<std::string>{"config"});  // nothing beside the executable
  CaptureSettings reloaded;
  store.LoadFromIni(folder.executable(), reloaded);
  EXPECT_EQ(reloaded.text(Field::SaveFile), "shot");

  // A regular file now stands where a folder is needed, so the folders below it cannot be created,
  // and the save must report that as its own error type.
  folder.write("file", "");
  store.IniPath = folder.path("file/morvane/morvane.ini");
  EXPECT_THROW(save(), SettingsStoreError);
}

TEST_F(AutoIniTest, RestoreSnapshotUndoesEditsExceptListsAndPosition) {
  // Both values are out of the ordinary on purpose: a restore must bring back the unparsable text
  // and the index -1 exactly, not a corrected form of them.
  settings.setText(Field::sbCompress, "not a number");
  settings.setIndex(Field::GraphicFileFormat, -1);
  const CaptureSettings shown = settings;
  store.TakeSnapshot(settings);

  settings.setFlag(Field::ClipSave, true);
  settings.setFlag(Field::UseHotkey1, false);
  settings.setText(Field::SaveFolder, "/elsewhere");
  settings.setText(Field::sbCompress, "40");
  settings.setIndex(Field::GraphicFileFormat, 2);
  settings.setShortCut(Field::CaptureKey3, 0x8041);
  // Lists and the window position are no part of the snapshot, so these two edits must outlast the
  // restore.
  settings.setLines(Field::SoundFiles, {"edited.wav"});
  settings.setInteger(Field::MorvaneSetupLeft, 640);
  store.RestoreSnapshot(settings);

  // Starts from the state before the edits and adds only the two that survive; comparing whole
  // objects also catches a field that was restored wrongly without being named here.
  CaptureSettings expected = shown;
  expected.setLines(Field::SoundFiles, {"edited.wav"});
  expected.setInteger(Field::MorvaneSetupLeft, 640);
  EXPECT_EQ(settings, expected);

  // The first restore used up the snapshot, so this edit must stay.
  settings.setFlag(Field::ClipSave, true);
  store.RestoreSnapshot(settings);
  EXPECT_TRUE(settings.flag(Field::ClipSave)) << "a second restore finds the snapshot empty";
}

TEST_F(AutoIniTest, NavigationHotKeysAreHandedToTheKeyFixUpOnLoadAndRestore) {
  std::vector<std::pair<Field, TShortCut>> fixedUp;
  store.OnKeyFixUp = [&](Field field, TShortCut key) { fixedUp.emplace_back(field, key); };
  // 8228 is 0x2024 written in decimal. That key and 0x802F are handed to the callback, while
  // 0x2041 and 32, which is 0x20, are not.
  folder.write(
      "morvane.ini",
      "[alice]\nCaptureKey=8228\nCaptureKey2=0x2041\nCaptureKey3=0x802F\nCaptureKey4=32\n");
  load();
  const std::vector<std::pair<Field, TShortCut>> loaded = {{Field::CaptureKey, 0x2024},
                                                           {Field::CaptureKey3, 0x802F}};
  EXPECT_EQ(fixedUp, loaded);

  fixedUp.clear();
  // Nothing changes between the two calls, yet the restore must hand over the same keys in the
  // same order as the load did.
  store.TakeSnapshot(settings);
  store.RestoreSnapshot(settings);
  EXPECT_EQ(fixedUp, loaded);
}

TEST_F(AutoIniTest, AnUnreadableSettingsFileIsALoadError) {
  // A folder in the file's place cannot be read as a file by anyone, whereas missing read
  // permission would not stop a superuser running the tests.
  std::filesystem::create_directory(folder.iniFile());
  try {
    load();
    FAIL() << "no error";
  } catch (const SettingsStoreError& error) {
    // The error carries two texts: a fixed message for the kind of failure, and what(), which must
    // name the file.
    EXPECT_EQ(error.storeMessage(), kCanNotLoadFromIniFile);
    EXPECT_NE(std::string(error.what()).find(folder.iniFile()), std::string::npos) << error.what();
  }
}

// Lets writes fail as on a full disk: a file may grow to `bytes` and no further.
class FileSizeLimit {
 public:
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with EFBIG instead, so the signal is dealt with before the limit is
  // lowered. Only the soft limit changes, because an ordinary user may raise that one again up to
  // the hard limit.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // Undone in reverse order: the limit goes back first, so that no write can meet the low limit
  // with the default signal action in force.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  // Limit and signal handler belong to the whole process, so both are remembered here and the
  // object cannot be copied: a copy would restore them a second time.
  rlimit saved_{};
  void (*previousHandler_)(int);
};

TEST_F(AutoIniTest, AFailedSaveReportsTheFileAndLeavesTheOldFileIntact) {
  const std::string old = "[bob]\r\nSaveFolder=/home/bob\r\n";
  // Makes the new file larger than the 1000 bytes allowed below, while the old one, 29 bytes long,
  // still fits.
  settings.setText(Field::SaveFolder, std::string(4000, 'x'));
  // Each way of failing must give the same result: an error naming the file, the old bytes
  // unchanged and no extra file in the folder.
  const auto expectSaveError = [&](const char* how) {
    folder.write("morvane.ini", old);
    try {
      save();
      ADD_FAILURE() << how << ": no error";
    } catch (const SettingsStoreError& error) {
      EXPECT_EQ(error.storeMessage(), kCanNotSaveToIniFile) << how;
      EXPECT_NE(std::string(error.what()).find(folder.iniFile()), std::string::npos)
          << how << ": " << error.what();
    }
    EXPECT_EQ(folder.read("morvane.ini"), old) << how;
    EXPECT_EQ(folder.names(), std::set<std::string>{"morvane.ini"}) << how;
  };
  {
    // The limit lives only in this block, so the permission cases that follow fail for their own
    // reason.
    const FileSizeLimit diskFull(1000);
    expectSaveError("disk full");
  }
  // The old file is removed so that the ordinary user creates it anew and owns it. These cases
  // cannot run as the superuser, whom permission bits do not stop.
  std::filesystem::remove(folder.iniFile());
  HandTo(folder.folder(), kOrdinaryUser);
  EXPECT_TRUE(HoldsAsOrdinaryUser([&] {
    // Written before the write permission is taken away, since the ordinary user could not fill
    // the file afterwards.
    folder.write("morvane.ini", old);
    std::filesystem::permissions(folder.iniFile(), std::filesystem::perms::owner_read);
    expectSaveError("read-only file");
    std::filesystem::permissions(folder.iniFile(), std::filesystem::perms::owner_all);
    folder.write("morvane.ini", old);
    std::filesystem::permissions(
        folder.folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The file itself is writable here; only the folder refuses new names, and that alone must
    // make the save fail.
    expectSaveError("read-only folder");
  }));
}

TEST_F(AutoIniTest, SettingsFilesThatAreNoSmallRegularFilesAreLoadErrors) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"a FIFO, which would wait for a writer for ever",
       [&] { ASSERT_EQ(mkfifo(folder.iniFile().c_str(), 0600), 0); }, "Invalid argument"},
      {"a link to an endless device",
       [&] { std::filesystem::create_symlink("/dev/zero", folder.iniFile()); }, "Invalid argument"},
      {"a file of more than a few megabytes",
       [&] {
         folder.write("morvane.ini", "[alice]\n");
         // Grows the file to one byte above the limit without writing its contents, so the case
         // stays quick whatever the limit is.
         std::filesystem::resize_file(folder.iniFile(), kMaxWholeFileBytes + 1);
       },
       "File too large"},
  };
  for (const Case& c : cases) {
    // Removing a link takes away the link only, so /dev/zero is not touched when the next case
    // begins.
    std::filesystem::remove(folder.iniFile());
    c.make();
    try {
      load();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SettingsStoreError& error) {
      EXPECT_EQ(error.storeMessage(), kCanNotLoadFromIniFile) << c.what;
      EXPECT_EQ(std::string(error.what()),
                "ファイル \"" + folder.iniFile() + "\" を開けません。" + c.reason)
          << c.what;
    }
  }
}

TEST_F(AutoIniTest, ASymbolicLinkStaysALinkAndItsFileIsSaved) {
  namespace fs = std::filesystem;
  fs::create_directory(folder.path("shared"));
  struct Case {
    const char* what;
    std::string linkTo;
  } cases[] = {
      {"relative link", "shared/settings.ini"},
      {"absolute link", folder.path("shared/settings.ini")},
      {"link to a link", "shared/link.ini"},
  };
  // A relative link is resolved from the folder that holds it, so "settings.ini" means
  // shared/settings.ini. The third case thus runs from morvane.ini over shared/link.ini to that
  // file.
  fs::create_symlink("settings.ini", folder.path("shared/link.ini"));
  for (const Case& c : cases) {
    fs::remove(folder.iniFile());
    // Leaves the link pointing at nothing, so that both ways are covered: the first save creates
    // the target, the second replaces it.
    fs::remove(folder.path("shared/settings.ini"));
    fs::create_symlink(c.linkTo, folder.iniFile());
    save();  // the first save creates the file the link names
    settings.setText(Field::SaveFolder, "/second");
    save();
    EXPECT_TRUE(fs::is_symlink(folder.iniFile())) << c.what;
    EXPECT_NE(folder.read("shared/settings.ini").find("SaveFolder=/second\r\n"), std::string::npos)
        << c.what;
    EXPECT_EQ(folder.names(), (std::set<std::string>{"morvane.ini", "shared"})) << c.what;
    // Cleared so that "/second" cannot reach the next case's file before its second save.
    settings.setText(Field::SaveFolder, "");
  }
}

struct Ownership {
  uid_t user;
  gid_t group;
  mode_t mode;
  friend bool operator==(const Ownership&, const Ownership&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Ownership& o) {
    // The mode prints in octal, as it is written in the tests; going back to decimal keeps later
    // numbers in the same stream readable.
    return out << o.user << ":" << o.group << " " << std::oct << o.mode << std::dec;
  }
};

Ownership OwnershipOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  // The mask drops the file type bits, so the mode can be compared with a plain value such as
  // 0660.
  return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

// A settings file of another user's, which the ordinary user may write through the shared group,
// in a folder the group may write too.
class SharedSettingsFileTest : public AutoIniTest {
 protected:
  const std::string old = "[bob]\r\nSaveFolder=/home/bob\r\n";
  const Ownership shared{kOtherUser, kSharedGroup, 0660};

  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so no test here meets a
    // half-prepared file.
    if (!IsSuperuser()) GTEST_SKIP() << "only the superuser can give files to other users";
    folder.write("morvane.ini", old);
    ASSERT_EQ(chown(folder.iniFile().c_str(), shared.user, shared.group), 0);
    ASSERT_EQ(chmod(folder.iniFile().c_str(), shared.mode), 0);
    ASSERT_EQ(chown(folder.folder().c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(chmod(folder.folder().c_str(), 0770), 0);
  }
};

// A file newly made by the superuser would belong to the superuser, so a save that replaces the
// file has to hand owner, group and mode on to the new one.
TEST_F(SharedSettingsFileTest, TheSuperuserKeepsOwnerGroupAndMode) {
  save();
  EXPECT_EQ(OwnershipOf(folder.iniFile()), shared);
  EXPECT_TRUE(folder.read("morvane.ini").starts_with(old + "[alice]\r\n"));
}

TEST_F(SharedSettingsFileTest, AnotherUserRewritesTheFileInPlaceAndLosesNoSection) {
  // An ordinary user cannot give a new file to another owner, so the old owner can only be kept by
  // writing into the existing file.
  EXPECT_TRUE(HoldsAsOrdinaryUser([&] { save(); }));
  EXPECT_EQ(OwnershipOf(folder.iniFile()), shared);
  EXPECT_TRUE(folder.read("morvane.ini").starts_with(old + "[alice]\r\n"));
  EXPECT_EQ(folder.names(), std::set<std::string>{"morvane.ini"}) << "the backup is gone";

  CaptureSettings bobs;
  TAutoIni bob;
  bob.Section = "bob";
  bob.LoadFromIni(folder.executable(), bobs);
  EXPECT_EQ(bobs.text(Field::SaveFolder), "/home/bob");
}

TEST_F(SharedSettingsFileTest, AFailedRewriteInPlacePutsTheOldBytesBack) {
  EXPECT_TRUE(HoldsAsOrdinaryUser([&] {
    // Leaves room for the old 29 bytes and 100 more, which is too little for the new section with
    // all its keys. The save fails on its way, yet the old bytes still fit when they are put back.
    const FileSizeLimit diskFull(old.size() + 100);
    try {
      save();
      ADD_FAILURE() << "no error";
    } catch (const SettingsStoreError& error) {
      EXPECT_EQ(std::string(error.what()),
                "ファイル \"" + folder.iniFile() + "\" を作成できません。File too large");
    }
  }));
  EXPECT_EQ(folder.read("morvane.ini"), old);
  EXPECT_EQ(OwnershipOf(folder.iniFile()), shared);
  EXPECT_EQ(folder.names(), std::set<std::string>{"morvane.ini"});
}

}  // namespace
}  // namespace morvane
