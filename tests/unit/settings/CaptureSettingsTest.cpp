/*
 * Checks the rules that settings values obey in memory, apart from any file. Each field has one
 * kind, and its accessors bring a value into shape or refuse a field of another kind. The last
 * test covers the integer parser, which accepts a narrow set of spellings and gives no value for
 * the rest.
 */
#include "settings/CaptureSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "settings/IntegerText.h"

namespace morvane {
namespace {

TEST(CaptureSettings, StartsFromTheDefaults) {
  const CaptureSettings settings;
  EXPECT_TRUE(settings.flag(Field::UseHotkey1));
  EXPECT_FALSE(settings.flag(Field::UseHotkey2));
  EXPECT_EQ(settings.shortCut(Field::CaptureKey), 0);
  EXPECT_EQ(settings.index(Field::PRIORITY), 2);
  EXPECT_EQ(settings.index(Field::GraphicFileFormat), 0);
  EXPECT_EQ(settings.text(Field::sbCompress), "85");
  EXPECT_EQ(settings.number(Field::PNGCompLevel), 9);
  EXPECT_EQ(settings.text(Field::SaveFolder), "");
  EXPECT_TRUE(settings.lines(Field::DisableTitles).empty());
  EXPECT_EQ(settings.integer(Field::MorvaneSetupTop), 0);
}

// The range runs from -1 to the last item: for GraphicFileFormat 5 becomes 3 and -7 becomes -1,
// while 3 and -1 stay.
TEST(CaptureSettings, IndexIsBroughtIntoTheItemsOfItsGroup) {
  struct Case {
    Field field;
    int set;
    int expected;
  } cases[] = {
      {Field::GraphicFileFormat, 5, 3},
      {Field::GraphicFileFormat, 3, 3},
      {Field::GraphicFileFormat, -1, -1},
      {Field::GraphicFileFormat, -7, -1},
      {Field::NameRule, 2, 1},
      {Field::SoundMode, 1, 1},
  };
  for (const auto& [field, set, expected] : cases) {
    CaptureSettings settings;
    settings.setIndex(field, set);
    EXPECT_EQ(settings.index(field), expected) << Info(field).name << " set to " << set;
  }
}

// The minimum, 1 for sbCompress and 0 for the other two, stands in only for text that cannot be
// parsed. It is no lower bound: "-3" gives -3, and "150" is not cut either.
TEST(CaptureSettings, NumberThatIsNoIntegerCountsAsTheMinimum) {
  struct Case {
    Field field;
    const char* text;
    int expected;
  } cases[] = {
      {Field::sbCompress, "abc", 1},   {Field::PNGCompLevel, "", 0},
      {Field::AutoEndTime, "1 0", 0},  {Field::sbCompress, "150", 150},
      {Field::PNGCompLevel, "-3", -3}, {Field::sbCompress, "0x20", 32},
  };
  for (const auto& [field, text, expected] : cases) {
    CaptureSettings settings;
    settings.setText(field, text);
    EXPECT_EQ(settings.number(field), expected) << Info(field).name << " = \"" << text << '"';
    // Reading the number must not rewrite the text, which stays as it was entered.
    EXPECT_EQ(settings.text(field), text);
  }
}

// A wrong accessor is a mistake in the calling code, not bad input, hence a logic_error for
// reading and writing alike.
TEST(CaptureSettings, AskingAFieldOfAnotherKindIsRefused) {
  CaptureSettings settings;
  EXPECT_THROW((void)settings.flag(Field::SaveFolder), std::logic_error);
  EXPECT_THROW(settings.setIndex(Field::UseHotkey1, 1), std::logic_error);
  EXPECT_THROW((void)settings.text(Field::DisableTitles), std::logic_error);
}

TEST(CaptureSettings, FieldsAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(FieldByName("sbcompress"), Field::sbCompress);
  EXPECT_EQ(FieldByName("Priority"), Field::PRIORITY);
  // NameRuleString is an ini key but no field, so the lookup finds nothing.
  EXPECT_EQ(FieldByName("NameRuleString"), std::nullopt);
}

// Hexadecimal digits fill 32 bits, so 0xFFFFFFFF is -1, while decimal stops at 2147483647. Size is
// judged by value, not by length: leading zeros do no harm, but 0x100000000 needs a 33rd bit.
// Blanks are refused, and so is a sign before 0x.
TEST(ParseInteger, ReadsDecimalAndHexadecimalAndRejectsTheRest) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"0", 0},
      {"-12", -12},
      {"+7", 7},
      {"0x2", 2},
      {"0XfF", 255},
      {"0xFFFFFFFF", -1},
      {"0x0000000002024", 0x2024},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"0x100000000", std::nullopt},
      {"0x", std::nullopt},
      {"yes", std::nullopt},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1.5", std::nullopt},
      {"+-1", std::nullopt},
      {"-0x2", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseInteger(text), expected) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace morvane
