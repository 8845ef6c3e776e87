#include "platform/gnome/CustomShortcuts.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace morvane {
namespace {

TEST(CustomShortcuts, OnlyAListOfPlainPathsIsUnderstood) {
  using Entries = std::vector<std::string>;
  EXPECT_EQ(ParsePrintedList("@as []"), Entries{});
  EXPECT_EQ(ParsePrintedList("['/a/']"), Entries{"/a/"});
  EXPECT_EQ(ParsePrintedList("['/a/b/', '/c/']"), (Entries{"/a/b/", "/c/"}));
  // Written back, anything half understood would change the user's other entries.
  for (const char* refused :
       {"[\"/it's/\"]", "['/a\\'b/']", "['/a/'", "[", "['/a/' '/b/']", "['/a/', \"/b'/\"]"}) {
    EXPECT_EQ(ParsePrintedList(refused), std::nullopt) << refused;
  }
}

// The settings daemon splits the command as a POSIX shell does.
TEST(CustomShortcuts, TheCommandGivesTheExecutableBackWhole) {
  const std::string executable = "/tmp/my 'odd' $HOME \\ dir/morvane";
  const std::string command = CaptureCommand(executable, 3);
  FILE* shell = popen(("printf '%s\\n' " + command).c_str(), "r");
  ASSERT_NE(shell, nullptr);
  std::string words;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, shell)) words += chunk;
  pclose(shell);
  EXPECT_EQ(words, executable + "\n--capture\n3\n");
}

}  // namespace
}  // namespace morvane
