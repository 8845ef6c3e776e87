// Starting programs with their words intact, and the process's own facts.
#include "platform/win32/WinShell.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "platform/win32/WinProcess.h"

namespace morvane {
namespace {

// The words a program's start-up code reads back from the command line.
std::vector<std::wstring> wordsOf(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(commandLine.c_str(), &count);
  // Skips the program's own name. The strings are copied because the array and its texts are one
  // block, released by a single LocalFree.
  std::vector<std::wstring> found(words + 1, words + count);
  LocalFree(words);
  return found;
}

TEST(WinShell, EveryWordReachesTheProgramAsItStands) {
  // Words that break under plain joining: an empty one vanishes without quotes, and a backslash at
  // the end of a quoted word would escape the closing quote unless doubled.
  const std::vector<std::vector<std::wstring>> cases = {
      {L"plain", L"-x"},
      {L"two words", L""},
      {L"say \"hi\""},
      {L"C:\\folder\\", L"C:\\with space\\"},
      {L"back\\\\\"slash", L"\\\\server\\share"},
      {L"\t", L"\u8868\u793A \u30C6\u30B9\u30C8"},
  };
  for (const auto& words : cases) {
    // The leading program name is needed because the first word is parsed by other rules than the
    // rest.
    EXPECT_EQ(wordsOf(L"program " + JoinArguments(words)), words) << JoinArguments(words).size();
  }
}

TEST(WinShell, NothingToStartIsRefused) {
  WinShell shell;
  EXPECT_FALSE(shell.launchProgram({}));
  EXPECT_FALSE(shell.launchProgram({""}));
  EXPECT_FALSE(shell.openDocument(""));
  EXPECT_FALSE(shell.launchProgram({"C:\\no such folder\\no such program.exe"}));
}

TEST(WinProcess, ThePriorityClassChangesForTheWholeProcess) {
  WinProcess process;
  ASSERT_TRUE(process.setPriority(PriorityClass::Idle));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), DWORD(IDLE_PRIORITY_CLASS));
  // Also brings the process back from idle, so that later tests in the same run are not slowed.
  ASSERT_TRUE(process.setPriority(PriorityClass::Normal));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), DWORD(NORMAL_PRIORITY_CLASS));
}

TEST(WinProcess, TheProgramKnowsItsFileItsUserAndTheUsersFolders) {
  WinProcess process;
  const std::string executable = process.executablePath();
  // Ties the test to the name of its executable; renaming the build target means changing this
  // too.
  EXPECT_TRUE(executable.ends_with("\\unit_win32.exe")) << executable;
  EXPECT_FALSE(process.userName().empty());
  // Covers a missing file as well: the failure value has every bit set, so the directory bit would
  // not be 0.
  EXPECT_EQ(GetFileAttributesW(std::wstring(executable.begin(), executable.end()).c_str()) &
                FILE_ATTRIBUTE_DIRECTORY,
            0u);
  EXPECT_FALSE(process.userConfigFolder().empty());
  EXPECT_FALSE(process.userPicturesFolder().empty());
}

}  // namespace
}  // namespace morvane
