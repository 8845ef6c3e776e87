#include "settings/ListFiles.h"

#include <gtest/gtest.h>

#include "settings/FileErrors.h"
#include "settings/IniOnlyKeys.h"
#include "unit/settings/TempFolder.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

TEST(ListFiles, ReadEveryLineAsOneEntry) {
  struct Case {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\r\n\r\nthree", {"one", "", "three"}},
      {"mixed\nends\r\n\n", {"mixed", "ends", ""}},
      {"a\rb\r\n", {"a\rb"}},
      {std::string(5000, 'w') + "\r\n", {std::string(5000, 'w')}},
  };
  for (const auto& [bytes, expected] : cases) {
    TempFolder folder;
    folder.write("SoundFiles.lst", bytes);
    CaptureSettings settings;
    LoadListFiles(settings, folder.executable());
    EXPECT_EQ(settings.lines(Field::SoundFiles), expected) << testing::PrintToString(bytes);
    EXPECT_TRUE(settings.lines(Field::DisableTitles).empty());
  }
}

TEST(ListFiles, AMissingFileLeavesItsListAlone) {
  TempFolder folder;
  folder.write("DisableTitles.lst", "Secret\r\n");
  CaptureSettings settings;
  settings.setLines(Field::SoundFiles, {"edited.wav"});
  LoadListFiles(settings, folder.executable());
  EXPECT_EQ(settings.lines(Field::DisableTitles), Lines{"Secret"});
  EXPECT_EQ(settings.lines(Field::SoundFiles), Lines{"edited.wav"});
}

TEST(ListFiles, SaveWritesBothFilesWithCrLfEvenWhenEmpty) {
  TempFolder folder;
  folder.write("SoundFiles.lst", "old.wav\r\n");
  CaptureSettings settings;
  settings.setLines(Field::DisableTitles, {"パスワード", "", "Bank"});
  SaveListFiles(settings, folder.executable());
  EXPECT_EQ(folder.read("DisableTitles.lst"), "パスワード\r\n\r\nBank\r\n");
  EXPECT_EQ(folder.read("SoundFiles.lst"), "");

  CaptureSettings reloaded;
  LoadListFiles(reloaded, folder.executable());
  EXPECT_EQ(reloaded.lines(Field::DisableTitles), settings.lines(Field::DisableTitles));
}

TEST(ListFiles, AListFileThatCannotBeReadIsAnErrorNamingIt) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path("DisableTitles.lst"));
  CaptureSettings settings;
  try {
    LoadListFiles(settings, folder.executable());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(folder.path("DisableTitles.lst")), std::string::npos)
        << error.what();
  }
}

TEST(IniOnlyKeys, ComeFromTheUsersSectionOrTheirDefaults) {
  TempFolder folder;
  EXPECT_EQ(ReadIniOnlyKeys(folder.iniFile(), "alice").NameRuleString, "yyyymmddhhnnss");

  folder.write("morvane.ini",
               "[alice]\nNameRuleString= 'yymmdd_hhnn' \nJournalHook=0\nFixWindowName=0x1\n"
               "[bob]\nJournalHook=off\n");
  const IniOnlyKeys alice = ReadIniOnlyKeys(folder.iniFile(), "ALICE");
  EXPECT_EQ(alice.NameRuleString, "yymmdd_hhnn");
  EXPECT_FALSE(alice.JournalHook);
  EXPECT_TRUE(alice.FixWindowName);

  const IniOnlyKeys bob = ReadIniOnlyKeys(folder.iniFile(), "bob");
  EXPECT_EQ(bob.NameRuleString, "yyyymmddhhnnss");
  EXPECT_TRUE(bob.JournalHook) << "a value that is no integer keeps the default";
  EXPECT_FALSE(bob.FixWindowName);
  EXPECT_EQ(IniReadString(folder.iniFile(), "carol", "NameRuleString", "x"), "x");
}

}  // namespace
}  // namespace morvane
