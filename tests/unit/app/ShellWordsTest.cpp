/*
 * Feeds a table of command lines to SplitShellWords and compares the words it returns: quotes and
 * backslashes group or escape characters, while substitutions, globs, tildes and variables come
 * back as plain text.
 */
#include "app/ShellWords.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(SplitShellWords, QuotesAsAShellButExpandsNothing) {
  using Words = std::vector<std::string>;
  // An empty pair of quotes still makes a word, so two pairs give two empty words while blanks
  // alone give none. An unclosed quote runs to the end of the text.
  struct Case {
    std::string text;
    Words words;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"viewer", {"viewer"}},
      {"  viewer   --new\twindow ", {"viewer", "--new", "window"}},
      {"'/opt/my viewer/run' -x", {"/opt/my viewer/run", "-x"}},
      {R"("/opt/my viewer/run" "a \"b\" \\ \$ \n")", {"/opt/my viewer/run", R"(a "b" \ $ \n)"}},
      {R"(my\ viewer \'x)", {"my viewer", "'x"}},
      {"a'b c'\"d e\"f", {"ab cd ef"}},
      {"'' \"\"", {"", ""}},
      {"run $(touch x); ls * ~ `id` $HOME",
       {"run", "$(touch", "x);", "ls", "*", "~", "`id`", "$HOME"}},
      {"'open quote", {"open quote"}},
      {"\"open quote", {"open quote"}},
      {"end\\", {"end\\"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitShellWords(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace morvane
