/*
 * Checks the files that hold one list entry per line, and the few keys that are read straight from
 * the ini file without passing through the settings. Lists are written to a temporary folder,
 * loaded and compared. A list that is absent is told apart from an empty one and from one that
 * cannot be read.
 */
#include "settings/ListFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings/FileErrors.h"
#include "settings/IniOnlyKeys.h"
#include "unit/settings/TempFolder.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

// A line end closes an entry and does not open another: an empty file has no entries, a lone CRLF
// has one empty entry. Only LF, with or without CR before it, ends a line, so the CR in "a\rb"
// stays. Long lines are not cut.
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
      {"\xEF\xBB\xBF"
       "bom\r\n",
       {"bom"}},
      {"\xEF\xBB\xBF", {}},
      {std::string(5000, 'w') + "\r\n", {std::string(5000, 'w')}},
  };
  TempFolder folder;
  for (const auto& [bytes, expected] : cases) {
    folder.write("SoundFiles.lst", bytes);
    EXPECT_EQ(LoadListFile(folder.path("SoundFiles.lst")), expected)
        << testing::PrintToString(bytes);
  }
  // No list at all is nullopt, which a caller can tell from the empty list of an empty file.
  EXPECT_EQ(LoadListFile(folder.path("DisableTitles.lst")), std::nullopt);
  std::filesystem::create_directory(folder.path("DisableTitles.lst"));
  EXPECT_EQ(LoadListFile(folder.path("DisableTitles.lst")), std::nullopt) << "a folder is no list";
}

TEST(ListFiles, SaveWritesCrLfLinesAndReplacesTheFileEvenWithAnEmptyList) {
  TempFolder folder;
  const Lines titles = {"パスワード", "", "Bank"};
  SaveListFile(folder.path("DisableTitles.lst"), titles);
  EXPECT_EQ(folder.read("DisableTitles.lst"), "パスワード\r\n\r\nBank\r\n");
  EXPECT_EQ(LoadListFile(folder.path("DisableTitles.lst")), titles);

  // An empty list must still overwrite the file, or the old entries would come back at the next
  // load.
  folder.write("SoundFiles.lst", "old.wav\r\n");
  SaveListFile(folder.path("SoundFiles.lst"), {});
  EXPECT_EQ(folder.read("SoundFiles.lst"), "");
}

TEST(ListFiles, FilesThatCannotBeReadOrCreatedAreErrorsNamingThem) {
  TempFolder folder;
  const std::string unreadable = folder.path("DisableTitles.lst");
  // The folder "missing" does not exist, and saving a list does not create it.
  const std::string uncreatable = folder.path("missing/SoundFiles.lst");
  // Unlike a missing file or a folder, a FIFO counts as an error and not as an absent list.
  ASSERT_EQ(mkfifo(unreadable.c_str(), 0600), 0);
  EXPECT_THROW(
      {
        try {
          LoadListFile(unreadable);
        } catch (const FileError& error) {
          EXPECT_NE(std::string(error.what()).find(unreadable), std::string::npos);
          // Thrown again so that the EXPECT_THROW around it still sees the error after its text
          // has been checked.
          throw;
        }
      },
      FileError);
  EXPECT_THROW(
      {
        try {
          SaveListFile(uncreatable, {"x"});
        } catch (const FileError& error) {
          EXPECT_NE(std::string(error.what()).find(uncreatable), std::string::npos);
          throw;
        }
      },
      FileError);
}

TEST(IniOnlyKeys, ComeFromTheUsersSectionOrTheirDefaults) {
  TempFolder folder;
  const std::string ini = folder.iniFile();
  // The ini file does not exist yet, which is no error here: the caller's defaults come back.
  EXPECT_EQ(IniReadString(ini, "alice", "NameRuleString", "yyyymmddhhnnss"), "yyyymmddhhnnss");
  EXPECT_TRUE(IniReadBool(ini, "alice", "JournalHook", true));

  folder.write("morvane.ini",
               "[alice]\nNameRuleString= 'yymmdd_hhnn' \nJournalHook=0\nFixWindowName=0x1\n"
               "[bob]\nJournalHook=off\n");
  EXPECT_EQ(IniReadString(ini, "ALICE", "NameRuleString", "yyyymmddhhnnss"), "yymmdd_hhnn");
  EXPECT_FALSE(IniReadBool(ini, "alice", "JournalHook", true));
  EXPECT_TRUE(IniReadBool(ini, "alice", "FixWindowName", false));
  // "off" is no integer, so it does not switch the key off.
  EXPECT_TRUE(IniReadBool(ini, "bob", "JournalHook", true)) << "no integer keeps the default";
  EXPECT_FALSE(IniReadBool(ini, "bob", "FixWindowName", false));
}

}  // namespace
}  // namespace morvane
