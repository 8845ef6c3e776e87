/*
 * Checks how a window title becomes a single folder name, in Shift_JIS and in UTF-8. Most tests
 * are parameterised: e() picks the byte sequences for the current code page, and the same table of
 * titles runs against both. The remaining tests use fixed bytes, because they depend on how one
 * encoding treats stray or invisible characters. Exact results come from the tables, while
 * expectOneSafeComponent checks the properties that must hold for any title, including the random
 * ones.
 */
#include "app/TitleToFolderName.h"

#include <gtest/gtest.h>

#include <random>

namespace morvane {
namespace {

// The characters the examples need, in either code page.
struct Encoded {
  // Held by reference, so the code page has to outlive this struct.
  const CodePage& codePage;
  // In Shift_JIS the second byte of hyou is 0x5C, the backslash, and that of po is 0x7C, the
  // vertical bar. A replacement working byte by byte would tear both characters apart.
  std::string hyou, ji, po, to;                          // 表 示 ポ ー ト (to = "ート")
  std::string yen, slash, colon, star, question, quote;  // full-width replacements
  std::string less, greater, bar;
};

Encoded shiftJis() {
  return {ShiftJisCodePage(), "\x95\x5C", "\x8E\xA6", "\x83\x7C", "\x81\x5B\x83\x67",
          "\x81\x8F",         "\x81\x5E", "\x81\x46", "\x81\x96", "\x81\x48",
          "\x81\x68",         "\x81\x83", "\x81\x84", "\x81\x62"};
}

Encoded utf8() {
  return {
      Utf8CodePage(), "\xE8\xA1\xA8", "\xE7\xA4\xBA", "\xE3\x83\x9D", "\xE3\x83\xBC\xE3\x83\x88",
      "\xEF\xBF\xA5", "\xEF\xBC\x8F", "\xEF\xBC\x9A", "\xEF\xBC\x8A", "\xEF\xBC\x9F",
      "\xE2\x80\x9D", "\xEF\xBC\x9C", "\xEF\xBC\x9E", "\xEF\xBD\x9C"};
}

class TitleToFolderNameIn : public testing::TestWithParam<int> {
 protected:
  // Builds a new set on each call, so the tests keep one copy in a local variable.
  Encoded e() const { return GetParam() == 0 ? shiftJis() : utf8(); }
};

// The generator turns the parameter into a readable suffix, so a failure names the code page
// instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(CodePages, TitleToFolderNameIn, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "ShiftJis" : "Utf8"; });

TEST_P(TitleToFolderNameIn, Examples) {
  const Encoded c = e();
  // The title is cut at the first blank followed by a hyphen, so "x -y" gives "x" but "x-y" stays
  // whole. Trailing dots go after the cut: "a. - b" becomes "a." and then "a".
  struct Case {
    std::string title;
    std::string expected;
  } cases[] = {
      {"  Report.doc - Editor  ", "Report.doc"},
      {"A - B - C", "A"},
      {"x-y", "x-y"},
      {"x -y", "x"},
      {"C:\\data\\file?.txt",
       "C" + c.colon + c.yen + "data" + c.yen + "file" + c.question + ".txt"},
      {c.hyou + c.ji + " " + c.po + c.to, c.hyou + c.ji + " " + c.po + c.to},
      {c.hyou + "\\" + c.po + "|", c.hyou + c.yen + c.po + c.bar},
      {"\\/:*?\"<>|",
       c.yen + c.slash + c.colon + c.star + c.question + c.quote + c.less + c.greater + c.bar},
      {"Loading...", "Loading"},
      {"...", ""},
      {"   ", ""},
      {"\t\x01 a.txt \r\n", "a.txt"},
      {"a. - b", "a"},
  };
  for (const auto& [title, expected] : cases) {
    EXPECT_EQ(TitleToFolderName(title, c.codePage), expected) << title;
  }
}

// Whatever the title, the name stays one component inside the folder it is added to.
void expectOneSafeComponent(const std::string& name, const std::string& title) {
  EXPECT_NE(name, ".") << title;
  EXPECT_NE(name, "..") << title;
  // A search by bytes is enough in both code pages: 0x2F is neither a Shift_JIS trail byte nor
  // part of a longer UTF-8 sequence.
  EXPECT_EQ(name.find('/'), std::string::npos) << title;
  // A NUL would end the path early wherever it is passed on as a C string.
  EXPECT_EQ(name.find('\0'), std::string::npos) << title;
  // The limit counts bytes, not characters, so wide characters use it up faster.
  EXPECT_LE(name.size(), kMaxFolderNameBytes) << title;
}

TEST_P(TitleToFolderNameIn, HostileTitlesGiveOneSafeComponent) {
  const Encoded c = e();
  const std::string longWide = [&] {
    std::string s;
    // 400 characters make 800 bytes in Shift_JIS and 1200 in UTF-8. The expected name is the limit
    // rounded down to a multiple of the character size, so no character is cut in half.
    for (int i = 0; i < 400; ++i) s += c.hyou;
    return s;
  }();
  // "  . .  " is trimmed to ". ." and then loses its last dot; the blank this exposes stays,
  // giving ". ". Leading dots may remain in "../../etc" because the slashes after them become
  // full-width. The literals are split after \x1F since the following b would otherwise be read as
  // another hex digit.
  struct Case {
    std::string title;
    std::string expected;
  } cases[] = {
      {".", ""},
      {"..", ""},
      {"....", ""},
      {"  . .  ", ". "},
      {"../../etc", ".." + c.slash + ".." + c.slash + "etc"},
      {"/", c.slash},
      {"a\x01\x1F"
       "b\x7F",
       "ab"},
      {std::string("a\0b", 3), "ab"},
      {std::string(1000, 'x'), std::string(kMaxFolderNameBytes, 'x')},
      {std::string(254, 'x') + "....", std::string(254, 'x')},
      {longWide, longWide.substr(0, kMaxFolderNameBytes - kMaxFolderNameBytes % c.hyou.size())},
      {std::string(300, '/'),
       [&] {
         // Each slash grows to two or three bytes when replaced, so the limit has to apply to the
         // converted name and not to the 300 bytes of the title.
         std::string s;
         while (s.size() + c.slash.size() <= kMaxFolderNameBytes) s += c.slash;
         return s;
       }()},
  };
  for (const auto& [title, expected] : cases) {
    const std::string name = TitleToFolderName(title, c.codePage);
    EXPECT_EQ(name, expected) << title;
    expectOneSafeComponent(name, title);
  }
}

TEST_P(TitleToFolderNameIn, ControlCharactersNeverReachTheName) {
  const Encoded c = e();
  struct Case {
    std::string title;
    std::string expected;
  } cases[] = {
      {"line\nbreak\ttab\x1B[31m - Editor", "linebreaktab[31m"},
      {"a\r\n - b", "a"},
      {"x\x7F" + c.hyou, "x" + c.hyou},
  };
  for (const auto& [title, expected] : cases) {
    // PrintToString escapes control bytes, which would otherwise garble the failure message.
    EXPECT_EQ(TitleToFolderName(title, c.codePage), expected) << testing::PrintToString(title);
  }
}

// Runs in UTF-8 only, where these characters are multi-byte sequences, apart from one Shift_JIS
// check at the end.
TEST(TitleToFolderName, DirectionMarksAndC1ControlsAreDropped) {
  struct Case {
    std::string title;
    std::string expected;
  } cases[] = {
      // "report" + RIGHT-TO-LEFT OVERRIDE + "gpj.exe" would display as "reportexe.jpg".
      {"report\xE2\x80\xAEgpj.exe", "reportgpj.exe"},
      {"\xE2\x80\x8E\xE2\x80\x8F"
       "a\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD"
       "b",
       "ab"},
      {"\xE2\x81\xA6"
       "c\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
       "c"},
      // Stray bytes that join into a control once the NUL between them is gone.
      {std::string("t\xC2\x00\x99", 4), "t"},
      {"d\xC2\x80\xC2\x9F"
       "e",
       "de"},
      // Neighbours of the marks stay: a zero-width joiner, an em dash, a no-break space.
      {"\xE2\x80\x8D\xE2\x80\x94\xC2\xA0", "\xE2\x80\x8D\xE2\x80\x94\xC2\xA0"},
  };
  for (const auto& [title, expected] : cases) {
    EXPECT_EQ(TitleToFolderName(title, Utf8CodePage()), expected) << testing::PrintToString(title);
  }
  // A broken two-byte character cannot carry a control byte past the conversion either.
  EXPECT_EQ(TitleToFolderName("\x81\x0A"
                              "x",
                              ShiftJisCodePage()),
            "\x81x");
}

TEST(TitleToFolderName, BrokenCharactersCannotHideASeparator) {
  // A lone lead byte pairs with whatever follows it; the file system still sees '/' and NUL.
  const std::string sjisSlash = "\x81\x5E";
  // The slash is replaced although a lead byte stands before it, and the two dots then at the end
  // are dropped.
  EXPECT_EQ(TitleToFolderName("\x81/..", ShiftJisCodePage()), "\x81" + sjisSlash);
  // The explicit length of 3 keeps the NUL and the x; built from the bare literal, the string
  // would end at the NUL.
  EXPECT_EQ(TitleToFolderName(std::string("\x81\0x", 3), ShiftJisCodePage()), "\x81x");
  // Bytes that form no valid UTF-8 pass through unchanged; only the slash between them is
  // replaced.
  EXPECT_EQ(TitleToFolderName("\xC3/\xFF\xFE", Utf8CodePage()), "\xC3\xEF\xBC\x8F\xFF\xFE");
}

TEST(TitleToFolderName, RandomTitlesGiveOneSafeComponent) {
  // The fixed seed gives the same titles on every run, so a failure can be repeated.
  std::mt19937 random(4711);
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 299, which includes the empty title.
    std::string title(random() % 300, '\0');
    for (char& ch : title) ch = static_cast<char>(random());
    if (round % 2) {  // bias towards the bytes that matter for paths
      // The literal holds eight bytes, one of them NUL, to match the remainder of 8. The cast to
      // unsigned char keeps the index from going negative where char is signed.
      for (char& ch : title) ch = "./ -\\\0\x81\xE3"[static_cast<unsigned char>(ch) % 8];
    }
    // Every third round uses Shift_JIS. As the bias alternates every second round, both kinds of
    // title meet both code pages.
    const CodePage& codePage = round % 3 ? Utf8CodePage() : ShiftJisCodePage();
    expectOneSafeComponent(TitleToFolderName(title, codePage), title);
  }
}

}  // namespace
}  // namespace morvane
