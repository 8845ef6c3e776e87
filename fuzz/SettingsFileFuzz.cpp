// The settings file and the two list files, as any editor or another program may leave them:
// loading never fails but with the store's own error, and what was loaded is saved and loaded
// again unchanged.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/AutoIni.h"
#include "settings/FileErrors.h"
#include "settings/IniOnlyKeys.h"
#include "settings/ListFiles.h"

namespace {

using namespace morvane;

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    // Saving syncs every file; in memory that costs nothing, which speeds the fuzzing up.
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    std::string pattern = (base / "morvane-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return path;
}

void write(const std::string& name, const std::string& bytes) {
  std::ofstream(folder() / name, std::ios::binary) << bytes;
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "round trip broken: %s\n", what);
  std::abort();
}

void roundTripList(const char* name) {
  const std::string path = (folder() / name).string();
  const auto lines = LoadListFile(path);
  check(lines.has_value(), "a written list file is missing");
  SaveListFile(path, *lines);
  check(LoadListFile(path) == lines, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  write("DisableTitles.lst", input.ConsumeRandomLengthString());
  write("SoundFiles.lst", input.ConsumeRandomLengthString());
  write("morvane.ini", input.ConsumeRemainingBytesAsString());
  const std::string executable = (folder() / "morvane").string();

  CaptureSettings loaded;
  TAutoIni store;
  store.Section = "alice";
  store.LoadFromIni(executable, loaded);
  roundTripList("DisableTitles.lst");
  roundTripList("SoundFiles.lst");
  const std::string ini = IniFileName(executable);
  (void)IniReadString(ini, store.Section, "NameRuleString", "yyyymmddhhnnss");
  (void)IniReadBool(ini, store.Section, "JournalHook", true);
  (void)IniReadBool(ini, store.Section, "FixWindowName", false);
  store.SaveToIni(executable, loaded);

  CaptureSettings reloaded;
  TAutoIni again;
  again.Section = store.Section;
  again.LoadFromIni(executable, reloaded);
  check(reloaded == loaded, "settings");
  return 0;
}
