/*
 * Runs the text helpers over Shift-JIS and UTF-8 with one set of parameterised assertions. The
 * fixture hands each test the code page together with byte strings encoded for it, so a single
 * expectation serves both. The hard inputs are Shift-JIS characters whose second byte equals an
 * ASCII backslash or bar, which a search by bytes would take for a separator. Separate tests cover
 * lower case in UTF-8, number padding and seeded random bytes.
 */
#include "text/TextRules.h"

#include <gtest/gtest.h>

#include <random>

namespace morvane {
namespace {

// "表" ends with the byte of a backslash and "ポ" with that of a vertical bar in Shift-JIS.
const std::string kSjisHyou = "\x95\x5C";
const std::string kSjisPo = "\x83\x7C";
const std::string kUtf8Hyou = "\xE8\xA1\xA8";
const std::string kUtf8Po = "\xE3\x83\x9D";

// The code page is held by reference, so the object it names has to outlive this struct.
struct Encoded {
  const CodePage& codePage;
  std::string hyou;
  std::string po;
  std::string fullWidthBackslash;
  std::string fullWidthBar;
};

// Parameter 0 selects Shift-JIS and any other value UTF-8; the name generator below must keep the
// same mapping, or failures are reported under the wrong encoding.
class BothCodePages : public testing::TestWithParam<int> {
 protected:
  Encoded e() const {
    if (GetParam() == 0) {
      return {ShiftJisCodePage(), kSjisHyou, kSjisPo, "\x81\x8F", "\x81\x62"};
    }
    return {Utf8CodePage(), kUtf8Hyou, kUtf8Po, "\xEF\xBF\xA5", "\xEF\xBD\x9C"};
  }
};

INSTANTIATE_TEST_SUITE_P(Text, BothCodePages, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "ShiftJis" : "Utf8"; });

// What counts is the last character, not the last byte: in Shift-JIS the path ending in 95 5C
// still gains a backslash. An empty path becomes a lone separator, and a doubled one is neither
// extended nor collapsed.
TEST_P(BothCodePages, AddBackslashIgnoresTrailBytesThatLookLikeOne) {
  const auto c = e();
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {"C:\\data", "C:\\data\\"},
      {"C:\\data\\", "C:\\data\\"},
      {"C:\\data\\\\", "C:\\data\\\\"},
      {"", "\\"},
      {"C:\\" + c.hyou, "C:\\" + c.hyou + "\\"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(AddBackslash(path, c.codePage, '\\'), expected) << path;
  }
  // Unless told otherwise, the system's own separator.
  const std::string folder = std::string("home") + kPathSeparator + "u";
  EXPECT_EQ(AddBackslash(folder, c.codePage), folder + kPathSeparator);
  EXPECT_EQ(AddBackslash(folder + kPathSeparator, c.codePage), folder + kPathSeparator);
}

TEST_P(BothCodePages, FindNeverMatchesInsideACharacter) {
  const auto c = e();
  EXPECT_EQ(FindText(c.hyou + "示", "\\", c.codePage), std::string::npos);
  EXPECT_EQ(FindText(c.po + "ート", "|", c.codePage), std::string::npos);
  // Positions count bytes: 'a' and a two-byte character give 3 in Shift-JIS, a three-byte one
  // gives 4 in UTF-8.
  EXPECT_EQ(FindText("a" + c.hyou + "\\b", "\\", c.codePage), 1 + c.hyou.size());
  // An empty search text finds nothing, unlike std::string::find, which would answer 0.
  EXPECT_EQ(FindText("abc", "", c.codePage), std::string::npos);
  EXPECT_EQ(FindText("ab", "abc", c.codePage), std::string::npos);
}

TEST_P(BothCodePages, ReplaceIsCharacterWiseAndDoesNotRescan) {
  const auto c = e();
  EXPECT_EQ(ReplaceText("C:\\x\\" + c.hyou, "\\", c.fullWidthBackslash, c.codePage),
            "C:" + c.fullWidthBackslash + "x" + c.fullWidthBackslash + c.hyou);
  EXPECT_EQ(ReplaceText(c.po + "|", "|", c.fullWidthBar, c.codePage), c.po + c.fullWidthBar);
  // Each match continues after the inserted text, so three letters become six; rescanning the
  // replacement would find a new "a" forever.
  EXPECT_EQ(ReplaceText("aaa", "a", "aa", c.codePage), "aaaaaa");
}

TEST_P(BothCodePages, ToFullWidthGivesTheNineReplacements) {
  const auto c = e();
  EXPECT_EQ(ToFullWidth("\\", c.codePage), c.fullWidthBackslash);
  EXPECT_EQ(ToFullWidth("|", c.codePage), c.fullWidthBar);
  for (const char* forbidden : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
    const std::string wide = ToFullWidth(forbidden, c.codePage);
    EXPECT_GE(wide.size(), 2u) << forbidden;
    // One character spanning the whole result shows that exactly one wide character came back.
    EXPECT_EQ(c.codePage.charLength(wide, 0), wide.size()) << forbidden;
  }
  EXPECT_EQ(ToFullWidth("a", c.codePage), "a");
}

TEST_P(BothCodePages, CutToBytesNeverSplitsACharacter) {
  const auto c = e();
  const std::string text = "ab" + c.hyou + c.po;
  EXPECT_EQ(CutToBytes(text, 100, c.codePage), text);
  EXPECT_EQ(CutToBytes(text, 2, c.codePage), "ab");
  // One byte is left after "ab" but the next character needs two or three, so the cut falls back
  // to 2.
  EXPECT_EQ(CutToBytes(text, 3, c.codePage), "ab");
  EXPECT_EQ(CutToBytes(text, 2 + c.hyou.size(), c.codePage), "ab" + c.hyou);
  EXPECT_EQ(CutToBytes(text, 0, c.codePage), "");
}

TEST_P(BothCodePages, LowerCaseLeavesMultiByteCharactersWhole) {
  const auto c = e();
  EXPECT_EQ(LowerCase("Notepad " + c.hyou + "ABC", c.codePage), "notepad " + c.hyou + "abc");
  // The trail byte of a two-byte Shift-JIS character may equal 'A'..'Z'; it must stay.
  EXPECT_EQ(LowerCase("\x82\x41", ShiftJisCodePage()), "\x82\x41");
}

TEST(Utf8Text, LowerCaseFollowsTheLocaleBeyondAscii) {
  EXPECT_EQ(LowerCase("\xC3\x84RGER \xCE\xA3", Utf8CodePage()), "\xC3\xA4rger \xCF\x83");
  // A stray byte stays as it is.
  EXPECT_EQ(LowerCase("A\xFF" "B", Utf8CodePage()), "a\xFF" "b");
}

TEST(ZeroPadding, PadsToWidth) {
  EXPECT_EQ(ZeroPad(0, 5), "00000");
  EXPECT_EQ(ZeroPad(42, 5), "00042");
  EXPECT_EQ(ZeroPad(99999, 5), "99999");
  EXPECT_EQ(ZeroPad(7, 2), "07");
  // The width is a minimum: a longer number keeps all its digits.
  EXPECT_EQ(ZeroPad(123, 2), "123");
}

TEST(CodePageRobustness, RandomBytesNeverReadPastTheEnd) {
  // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 24, '\0');
    for (char& ch : text) ch = static_cast<char>(random());
    for (const CodePage* codePage : {&Utf8CodePage(), &ShiftJisCodePage()}) {
      std::size_t total = 0;
      for (std::size_t pos = 0; pos < text.size(); pos += codePage->charLength(text, pos)) {
        total = pos + codePage->charLength(text, pos);
      }
      // A lead byte at the end that claimed more bytes than remain would push the total past the
      // size. A length of zero would keep the loop from ending.
      EXPECT_EQ(total, text.size());
      (void)codePage->toLower(text);
      // Limits run from 0 to 29 and texts from 0 to 23 bytes, so the limit is sometimes beyond the
      // end.
      EXPECT_LE(CutToBytes(text, random() % 30, *codePage).size(), text.size());
      (void)ReplaceText(text, "\\", "/", *codePage);
    }
  }
}

}  // namespace
}  // namespace morvane
