#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/CaptureSettings.h"

namespace morvane {

class IniFile;

// The settings file: the executable's path with its extension replaced by ".ini".
std::string IniFileName(std::string_view executablePath);

// Keeps the settings record in the settings file, one section per user, and holds the snapshot
// that a cancelled dialog returns to. Every field with Tag 0 is stored under its own name; the
// line lists (Tag 1) are left to their list files, and the dialog position is stored but not
// snapshotted.
class TAutoIni {
 public:
  // Called after a hot-key field was loaded or restored with a navigation or editing key
  // (33..47), so the hot-key box can be shown the key again as a key press.
  using KeyFixUp = std::function<void(Field field, TShortCut key)>;

  // The section of every key; when empty at a save or load it becomes the executable's file name.
  std::string Section;
  // The settings file wherever the program keeps it (see ProgramFiles); when empty, the file
  // beside the executable.
  std::string IniPath;
  KeyFixUp OnKeyFixUp;

  // Fills an empty Section and returns the settings file's path.
  std::string ResolveIniPath(std::string_view executablePath);

  // Both throw SettingsStoreError. A failed save leaves the old file as it was; a save creates
  // the settings file's folder when it is missing.
  void SaveToIni(std::string_view executablePath, const CaptureSettings& settings);
  // Keys the file does not hold (or holds as no integer) leave their fields as they are, except
  // the dialog position, which then goes to 0.
  void LoadFromIni(std::string_view executablePath, CaptureSettings& settings);

  void TakeSnapshot(const CaptureSettings& settings);
  // Puts back the latest snapshot and empties it; with an empty snapshot it does nothing.
  void RestoreSnapshot(CaptureSettings& settings);

 private:
  void loadField(const IniFile& ini, const FieldInfo& info, CaptureSettings& settings);
  void restoreField(std::string_view value, const FieldInfo& info, CaptureSettings& settings);
  void setHotKey(Field field, int value, CaptureSettings& settings);

  std::vector<std::string> snapshot_;  // "name=value" lines
};

}  // namespace morvane
