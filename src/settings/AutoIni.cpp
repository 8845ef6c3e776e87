/*
 * Moves the settings record to and from an ini file and keeps an in-memory copy of it for undoing
 * edits. All four operations walk the kFields table and switch on each field's kind, so a field's
 * tag and kind decide whether and how it takes part. Saving and taking a snapshot share valueText,
 * while loading and restoring share setHotKey. A snapshot serves one restore, which empties it.
 */
#include "settings/AutoIni.h"

#include <filesystem>
#include <stdexcept>

#include "settings/FileErrors.h"
#include "settings/IniFile.h"
#include "settings/IntegerText.h"
#include "text/FileNames.h"
#include "text/TextRules.h"

namespace morvane {

namespace {

constexpr int kEnableTag = 0;

// A field of kind Lines must carry another tag: with this one, saving or taking a snapshot would
// reach the throw in valueText.
bool isStored(const FieldInfo& info) {
  return info.tag == kEnableTag;
}

// The dialog position is saved only by OK and is not undone by Cancel.
bool isSnapshotted(const FieldInfo& info) {
  return isStored(info) && info.kind != FieldKind::Integer;
}

// Navigation and editing keys: Page Up .. Help.
bool needsKeyFixUp(TShortCut key) {
  // The mask drops the bits above the low twelve, so 0x4021 gives 33 and counts, while 0x4041
  // gives 65 and does not.
  const int code = key & 0xFFF;
  return code >= 33 && code <= 47;
}

// The text written here must stay readable by loadField and restoreField; restoreField takes
// exactly "1" as true.
std::string valueText(const CaptureSettings& settings, const FieldInfo& info) {
  const Field field = info.field;
  switch (info.kind) {
    case FieldKind::Boolean:
      return settings.flag(field) ? "1" : "0";
    case FieldKind::ShortCut:
      return std::to_string(settings.shortCut(field));
    case FieldKind::Index:
      return std::to_string(settings.index(field));
    case FieldKind::Integer:
      return std::to_string(settings.integer(field));
    case FieldKind::Number:
    case FieldKind::Text:
      return settings.text(field);
    case FieldKind::Lines:
      break;
  }
  throw std::logic_error("line lists are not stored as one value");
}

// The result is a view into the snapshot's own strings, so it is valid only while the snapshot is
// unchanged. Names match without regard to case.
std::string_view snapshotValue(const std::vector<std::string>& snapshot, std::string_view name) {
  const std::string wanted = LowerCase(name);
  for (const std::string& line : snapshot) {
    // Only the first '=' separates, so "Name=a=b" yields "a=b" and values may contain the sign
    // themselves.
    const std::size_t equals = line.find('=');
    if (LowerCase(std::string_view(line).substr(0, equals)) == wanted) {
      return std::string_view(line).substr(equals + 1);
    }
  }
  return {};
}

// A user's own settings folder does not exist before the first save.
void createFolderOf(const std::string& path) {
  const std::filesystem::path folder = PathOfName(path).parent_path();
  std::error_code error;
  // A bare file name has no parent folder and needs none. An error from the check is ignored here,
  // because create_directories then meets the same obstacle and reports it.
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return;
  std::filesystem::create_directories(folder, error);
  if (error) throw CannotCreateFile(NameOfPath(folder), error.value());
}

}  // namespace

std::string IniFileName(std::string_view executablePath) {
  // With "/opt/app/tool.exe" the result is "/opt/app/tool.ini"; a name without an extension gets
  // ".ini" appended.
  return NameOfPath(PathOfName(executablePath).replace_extension(".ini"));
}

std::string TAutoIni::ResolveIniPath(std::string_view executablePath) {
  // The section keeps the extension, "tool.exe" for "/opt/app/tool.exe". Once filled it stays, so
  // a later call with another executable path still uses the first name.
  if (Section.empty()) Section = NameOfPath(PathOfName(executablePath).filename());
  return IniPath.empty() ? IniFileName(executablePath) : IniPath;
}

void TAutoIni::SaveToIni(std::string_view executablePath, const CaptureSettings& settings) {
  const std::string path = ResolveIniPath(executablePath);
  try {
    createFolderOf(path);
    // Starts from the file's present content, since it may hold other users' sections, and writes
    // it back once, after every field has been set.
    IniFile ini = IniFile::Open(path);
    for (const FieldInfo& info : kFields) {
      if (isStored(info)) ini.write(Section, info.name, valueText(settings, info));
    }
    ini.Save(path);
  } catch (const FileError& error) {
    throw SettingsStoreError(kCanNotSaveToIniFile, error);
  }
}

void TAutoIni::LoadFromIni(std::string_view executablePath, CaptureSettings& settings) {
  const std::string path = ResolveIniPath(executablePath);
  // Declared outside the try block so that only opening is translated into SettingsStoreError. A
  // failure there leaves the settings untouched, as no field has been loaded yet.
  IniFile ini;
  try {
    ini = IniFile::Open(path);
  } catch (const FileError& error) {
    throw SettingsStoreError(kCanNotLoadFromIniFile, error);
  }
  for (const FieldInfo& info : kFields) {
    if (isStored(info)) loadField(ini, info, settings);
  }
}

void TAutoIni::loadField(const IniFile& ini, const FieldInfo& info, CaptureSettings& settings) {
  const Field field = info.field;
  const std::string_view key = info.name;
  switch (info.kind) {
    case FieldKind::Boolean:
      settings.setFlag(field, ini.readBool(Section, key, settings.flag(field)));
      break;
    case FieldKind::ShortCut:
      // A missing key passes the current shortcut through setHotKey again, so OnKeyFixUp can be
      // called even when the file holds nothing for this field.
      setHotKey(field, ini.readInteger(Section, key, settings.shortCut(field)), settings);
      break;
    case FieldKind::Index:
      // setIndex clamps, so an index beyond the field's list ends up on its last item.
      settings.setIndex(field, ini.readInteger(Section, key, settings.index(field)));
      break;
    case FieldKind::Integer:
      settings.setInteger(field, ini.readInteger(Section, key, 0));
      break;
    case FieldKind::Number:
      settings.setText(field, ini.readString(Section, key, settings.text(field)));
      break;
    case FieldKind::Text: {
      // Every text names a folder, a file or a command: cut, it would name another one. Kept
      // whole, one longer than the store holds is refused where it is used.
      auto value = ini.readWhole(Section, key);
      if (value) settings.setText(field, std::move(*value));
      break;
    }
    case FieldKind::Lines:
      break;
  }
}

void TAutoIni::TakeSnapshot(const CaptureSettings& settings) {
  snapshot_.clear();
  for (const FieldInfo& info : kFields) {
    if (isSnapshotted(info)) {
      snapshot_.push_back(std::string(info.name) + "=" + valueText(settings, info));
    }
  }
}

void TAutoIni::RestoreSnapshot(CaptureSettings& settings) {
  // Without this test every lookup would return an empty view, and the fields would be overwritten
  // with false, 0 and empty texts.
  if (snapshot_.empty()) return;
  for (const FieldInfo& info : kFields) {
    if (isSnapshotted(info)) restoreField(snapshotValue(snapshot_, info.name), info, settings);
  }
  // Cleared only after the loop, because the values handed to restoreField point into these
  // strings.
  snapshot_.clear();
}

// The snapshot holds what TakeSnapshot wrote for the same fields, so every number converts.
void TAutoIni::restoreField(std::string_view value, const FieldInfo& info,
                            CaptureSettings& settings) {
  const Field field = info.field;
  switch (info.kind) {
    case FieldKind::Boolean:
      settings.setFlag(field, value == "1");
      break;
    case FieldKind::ShortCut:
      setHotKey(field, ParseInteger(value).value_or(0), settings);
      break;
    case FieldKind::Index:
      settings.setIndex(field, ParseInteger(value).value_or(0));
      break;
    case FieldKind::Number:
    case FieldKind::Text:
      settings.setText(field, std::string(value));
      break;
    // isSnapshotted and the tag rule keep these kinds out of the snapshot, so there is nothing to
    // put back.
    case FieldKind::Integer:
    case FieldKind::Lines:
      break;
  }
}

void TAutoIni::setHotKey(Field field, int value, CaptureSettings& settings) {
  const auto key = static_cast<TShortCut>(value);
  // Stored before the callback runs, so a handler that reads the settings already finds the new
  // key.
  settings.setShortCut(field, key);
  if (needsKeyFixUp(key) && OnKeyFixUp) OnKeyFixUp(field, key);
}

}  // namespace morvane
