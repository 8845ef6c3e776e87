#include <gtest/gtest.h>

#include <random>

#include "settings/AutoIni.h"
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
  std::uniform_int_distribution<std::size_t> structural(0, sizeof kStructure - 2);
  std::string bytes;
  for (int i = length(random); i > 0; --i) {
    bytes += pick(random) == 0 ? kStructure[structural(random)] : static_cast<char>(byte(random));
  }
  return bytes;
}

TEST(SettingsFuzz, RandomFilesLoadAndSaveWithoutError) {
  std::mt19937 random(20261215);
  TempFolder folder;
  for (int round = 0; round < 100; ++round) {
    const std::string section = round % 2 ? "alice" : randomBytes(random).substr(0, 8);
    folder.write("morvane.ini", "[alice]\n" + randomBytes(random));
    folder.write("DisableTitles.lst", randomBytes(random));
    folder.write("SoundFiles.lst", randomBytes(random));

    CaptureSettings settings;
    TAutoIni store;
    store.Section = section;
    ASSERT_NO_THROW({
      store.LoadFromIni(folder.executable(), settings);
      for (const char* name : {"DisableTitles.lst", "SoundFiles.lst"}) {
        SaveListFile(folder.path(name), LoadListFile(folder.path(name)).value());
      }
      (void)IniReadString(folder.iniFile(), store.Section, "NameRuleString", "");
      (void)IniReadBool(folder.iniFile(), store.Section, "JournalHook", true);
      store.SaveToIni(folder.executable(), settings);
    }) << "round "
       << round;
  }
}

}  // namespace
}  // namespace morvane
