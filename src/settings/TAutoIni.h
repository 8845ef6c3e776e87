#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/CaptureSettings.h"

namespace morvane {

class IniFile;

// Keeps the settings record in the settings file, one section per user, and holds the snapshot
// that a cancelled dialog returns to. Every field of the record with Tag 0 is stored under its
// own name; the line lists (Tag 1) are left to their list files, and the dialog position is
// stored but not snapshotted.
class TAutoIni {
 public:
  // Called after a hot-key field was loaded or restored with a navigation or editing key
  // (33..47), so the hot-key box can be shown the key again as a key press.
  using KeyFixUp = std::function<void(Field field, TShortCut key)>;

  TAutoIni(CaptureSettings& settings, std::string executablePath);

  // The section of every key; when empty at a save or load it becomes the executable's file name.
  std::string Section;
  KeyFixUp OnKeyFixUp;

  // Fills an empty Section and returns the settings file's path (see IniFileName).
  std::string ResolveIniPath();

  // Throw SettingsStoreError. A failed save leaves the old file as it was.
  void SaveToIni();
  void LoadFromIni();

  void TakeSnapshot();
  // Puts back the latest snapshot and empties it; with an empty snapshot it does nothing.
  void RestoreSnapshot();

 private:
  void loadField(const IniFile& ini, const FieldInfo& info);
  void restoreField(const FieldInfo& info, std::string_view value);
  void setHotKey(Field field, int value);

  CaptureSettings& settings_;
  std::string executablePath_;
  std::vector<std::string> snapshot_;  // "name=value" lines
};

}  // namespace morvane
