/*
 * Feeds random INI and list files through the settings code, checking that nothing throws and that
 * what was loaded survives a save and a second load. Each round overwrites the same three files in
 * one temporary folder, loads them, saves over them and, if the section name qualifies, loads the
 * INI file into fresh objects to compare. One generator supplies all the randomness, so each round
 * depends on the draws of the rounds before it.
 */
#include <gtest/gtest.h>

#include <random>

#include "settings/AutoIni.h"
#include "settings/CaptureSettingsFields.h"
#include "settings/IniOnlyKeys.h"
#include "settings/ListFiles.h"
#include "unit/settings/TempFolder.h"

namespace morvane {
namespace {

// Random bytes, biased towards the characters that give INI and list files their structure.
std::string randomBytes(std::mt19937& random) {
  static constexpr char kStructure[] = "[]=\r\n \t\"'0x;";
  std::uniform_int_distribution<int> length(0, 600);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, 3);
  // The last index is size minus 2 because the array also counts its terminating null: 12
  // characters make a size of 13 and indexes 0 to 11.
  std::uniform_int_distribution<std::size_t> structural(0, sizeof kStructure - 2);
  std::string bytes;
  for (int i = length(random); i > 0; --i) {
    bytes += pick(random) == 0 ? kStructure[structural(random)] : static_cast<char>(byte(random));
  }
  return bytes;
}

// Lines of random bytes mixed with values for the keys the settings file holds.
std::string randomSettings(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> field(0, kFields.size() - 1);
  std::uniform_int_distribution<int> pick(0, 2);
  std::string text = "[alice]\n";
  // Gives 0, 8 or 16 lines, so some files consist only of the header and the random tail.
  for (int line = pick(random) * 8; line > 0; --line) {
    if (pick(random) == 0) {
      text += randomBytes(random).substr(0, 40) + "\n";
    } else {
      // Quotes around quotes: reading takes off only the outer pair.
      static constexpr const char* kQuotes[] = {"", "\"", "\"'"};
      const std::string quotes = kQuotes[pick(random)];
      const std::string value = randomBytes(random).substr(0, 20);
      // The quotes are reversed behind the value so that they nest: an opening "' is closed by '".
      text += std::string(kFields[field(random)].name) + "=" + quotes + value +
              std::string(quotes.rbegin(), quotes.rend()) + "\n";
    }
  }
  return text + randomBytes(random);
}

// Section names are login names, which hold no brackets, line ends or outer blanks.
bool isLoginName(const std::string& section) {
  // The emptiness test must come first, since front() and back() need a character. The casts keep
  // bytes from 0x80 up from counting as negative, and so as blanks, where char is signed.
  return !section.empty() && section.find_first_of("[]\r\n") == std::string::npos &&
         static_cast<unsigned char>(section.front()) > ' ' &&
         static_cast<unsigned char>(section.back()) > ' ';
}

TEST(SettingsFuzz, RandomFilesLoadSaveAndLoadTheSameSettings) {
  std::mt19937 random(20261215);
  TempFolder folder;
  for (int round = 0; round < 100; ++round) {
    // Odd rounds use the section that randomSettings() writes, so the generated keys are really
    // read and the final comparison always runs. Even rounds try up to 8 random bytes, possibly
    // none.
    const std::string section = round % 2 ? "alice" : randomBytes(random).substr(0, 8);
    folder.write("morvane.ini", randomSettings(random));
    folder.write("DisableTitles.lst", randomBytes(random));
    folder.write("SoundFiles.lst", randomBytes(random));

    CaptureSettings loaded;
    TAutoIni store;
    store.Section = section;
    ASSERT_NO_THROW({
      store.LoadFromIni(folder.executable(), loaded);
      for (const char* name : {"DisableTitles.lst", "SoundFiles.lst"}) {
        const auto lines = LoadListFile(folder.path(name)).value();
        SaveListFile(folder.path(name), lines);
        EXPECT_EQ(LoadListFile(folder.path(name)), lines) << name << ", round " << round;
      }
      (void)IniReadString(folder.iniFile(), store.Section, "NameRuleString", "");
      (void)IniReadBool(folder.iniFile(), store.Section, "JournalHook", true);
      store.SaveToIni(folder.executable(), loaded);
    }) << "round "
       << round;
    // Other section names need only load and save without throwing; they are not expected to
    // survive the round trip.
    if (!isLoginName(section)) continue;
    CaptureSettings reloaded;
    TAutoIni again;
    again.Section = section;
    again.LoadFromIni(folder.executable(), reloaded);
    EXPECT_EQ(reloaded, loaded) << "round " << round;
  }
}

}  // namespace
}  // namespace morvane
