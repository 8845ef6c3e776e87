/*
 * Checks the ini text class on strings alone, without touching the disk. Text is parsed once,
 * values are read or written by section and key, and text() gives the whole back with CRLF line
 * ends. Reading strips blanks and quotes, so writing has to add quotes where a value would
 * otherwise change on its way back.
 */
#include "settings/IniFile.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Names match without regard to case or outer blanks, and the first of two equal keys wins. One
// pair of matching quotes is removed, so ""inner"" keeps its inner pair and a lone left quote
// stays. An empty value is still a value, unlike a line without an equals sign.
TEST(IniFile, ReadsValuesByTheReadingRules) {
  const IniFile ini(
      "; comment\n"
      "[Other]\n"
      "Key=other section\n"
      "[  Alice ]\r\n"
      "  key  =  \t spaced\t \r\n"
      "Double=\"C:\\Program Files\\x.exe\"\n"
      "Single='quoted'\n"
      "Unbalanced=\"left only\n"
      "Twice=\"\"inner\"\"\n"
      "Empty=\n"
      "Key=second of the same name\n"
      "NoEquals\n"
      "[Bob]\n"
      "Key=bob\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"Alice", "Key", "spaced"},
      {"ALICE", "KEY", "spaced"},
      {"Alice", "Double", "C:\\Program Files\\x.exe"},
      {"Alice", "Single", "quoted"},
      {"Alice", "Unbalanced", "\"left only"},
      {"Alice", "Twice", "\"inner\""},
      {"Alice", "Empty", ""},
      {"Alice", "NoEquals", std::nullopt},
      {"Alice", "Missing", std::nullopt},
      {"Bob", "key", "bob"},
      {"Carol", "Key", std::nullopt},
  };
  for (const auto& [section, key, expected] : cases) {
    EXPECT_EQ(ini.read(section, key), expected) << section << '/' << key;
  }
}

TEST(IniFile, ReadsIntegersWithTheHexadecimalRuleAndFallsBackOnAnythingElse) {
  // hex and HEX are the same key, so the first gives 2 and 0X1f is never seen. Blanks and quotes
  // are gone before the number is parsed.
  const IniFile ini("[s]\nhex=0x2\nHEX=0X1f\ndec= -5 \nword=yes\nempty=\nquoted=\"7\"\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"hex", 2}, {"dec", -5}, {"word", 42}, {"empty", 42}, {"quoted", 7}, {"none", 42}};
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(ini.readInteger("s", key, 42), expected) << key;
  }
  EXPECT_TRUE(ini.readBool("s", "hex", false));
  // "word" holds no integer, so the answer is whatever default the caller passed; both defaults
  // are tried to show it.
  EXPECT_TRUE(ini.readBool("s", "word", true));
  EXPECT_FALSE(ini.readBool("s", "word", false));
}

TEST(IniFile, CutsLongValuesWithoutSplittingACharacter) {
  const std::string ascii(3000, 'a');
  // "あ" takes three bytes in UTF-8: 682 of them fill 2046 bytes, the 683rd would cross 2047.
  std::string japanese;
  for (int i = 0; i < 700; ++i) japanese += "\xE3\x81\x82";
  const IniFile ini("[s]\nascii=" + ascii + "\njapanese=" + japanese + "\n");
  // At most 2047 bytes of a value are returned.
  EXPECT_EQ(ini.read("s", "ascii"), std::string(2047, 'a'));
  EXPECT_EQ(ini.read("s", "japanese"), japanese.substr(0, 2046));
}

TEST(IniFile, WritingReplacesInPlaceAndAppendsKeysAndSectionsAtTheirEnds) {
  IniFile ini(
      "; kept\n"
      "[alice]\n"
      "old = 1 ; note\n"
      "Weird  line\n"
      "\n"
      "[bob]\n"
      "Bob=x\n");
  // The replaced line takes the caller's spelling of the key and loses its old note, while the
  // section header stays as it was.
  ini.write("Alice", "OLD", "2");
  // The new key goes after the last line with text, so the blank line before [bob] still parts the
  // sections.
  ini.write("ALICE", "New", "n");
  // Reading would strip the trailing blank, so the value is written inside an extra pair of
  // quotes.
  ini.write("carol", "c", "\"quoted\" value ");
  EXPECT_EQ(ini.text(),
            "; kept\r\n"
            "[alice]\r\n"
            "OLD=2\r\n"
            "Weird  line\r\n"
            "New=n\r\n"
            "\r\n"
            "[bob]\r\n"
            "Bob=x\r\n"
            "[carol]\r\n"
            "c=\"\"quoted\" value \"\r\n");
}

TEST(IniFile, WrittenValuesReadBackAsTheyWere) {
  const std::string values[] = {
      "plain",
      "",
      " outer blanks\t",
      "\"quoted\"",
      "'single'",
      "\"/usr/bin/my app\" --flag \"x\"",
      "\"",
      "\"left only",
      "inner \"quotes\" stay",
  };
  for (const std::string& value : values) {
    IniFile ini;
    ini.write("s", "k", value);
    // Parsing the produced text anew makes the value pass through both writing and reading,
    // whichever quoting was chosen.
    EXPECT_EQ(IniFile(ini.text()).read("s", "k"), value) << ini.text();
  }
}

TEST(IniFile, LinesEndWithCrLfLfOrCrAndAByteOrderMarkIsNoText) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    const std::string line = end;
    // The doubled line end makes one blank line, and the last line has none, so the output must
    // keep the first and complete the second.
    const IniFile ini("\xEF\xBB\xBF[alice]" + line + "UseHotkey1=0" + line + "SaveFolder=/x" +
                      line + line + "[bob]" + line + "SaveFolder=/y");
    EXPECT_EQ(ini.read("alice", "UseHotkey1"), "0") << testing::PrintToString(line);
    EXPECT_EQ(ini.read("alice", "SaveFolder"), "/x") << testing::PrintToString(line);
    EXPECT_EQ(ini.read("bob", "SaveFolder"), "/y") << testing::PrintToString(line);
    EXPECT_EQ(ini.text(),
              "[alice]\r\nUseHotkey1=0\r\nSaveFolder=/x\r\n\r\n[bob]\r\nSaveFolder=/y\r\n");
  }
}

TEST(IniFile, AWrittenLineEndCannotOpenANewLine) {
  IniFile ini;
  ini.write("s", "k", "first\r\n[other]\r\nk=injected");
  // The value is cut at its first line end; otherwise the rest would be read back as a section and
  // a key of its own.
  EXPECT_EQ(ini.text(), "[s]\r\nk=first\r\n");
}

}  // namespace
}  // namespace morvane
