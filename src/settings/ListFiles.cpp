#include "settings/ListFiles.h"

#include "settings/SettingsPaths.h"
#include "settings/TextLines.h"
#include "settings/WholeFile.h"

namespace morvane {

namespace {

struct ListFile {
  Field field;
  std::string_view fileName;
};

constexpr ListFile kListFiles[] = {
    {Field::DisableTitles, kDisableTitlesFileName},
    {Field::SoundFiles, kSoundFilesFileName},
};

}  // namespace

void LoadListFiles(CaptureSettings& settings, std::string_view executablePath) {
  for (const auto& [field, fileName] : kListFiles) {
    if (const auto text = ReadWholeFile(BesideExecutable(executablePath, fileName))) {
      settings.setLines(field, SplitLines(*text));
    }
  }
}

void SaveListFiles(const CaptureSettings& settings, std::string_view executablePath) {
  for (const auto& [field, fileName] : kListFiles) {
    ReplaceWholeFile(BesideExecutable(executablePath, fileName), JoinLines(settings.lines(field)));
  }
}

}  // namespace morvane
