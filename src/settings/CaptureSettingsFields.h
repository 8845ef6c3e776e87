#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace morvane {

// How a setting is held and how it appears in the settings file.
enum class FieldKind {
  Boolean,   // check box: "1" or "0"
  ShortCut,  // hot-key box: key code plus modifier bits, 0 = no key
  Index,     // radio group: selected item from 0, -1 = none
  Number,    // spin box: its decimal text, kept as typed
  Text,      // edit: the text itself
  Lines,     // line list: a list file of its own, never the settings file
  Integer,   // dialog position
};

// Every setting, declared once: name (also the settings-file key), kind, default as written in
// the settings file, the dialog's limits (for an Index: 0 .. item count - 1) and the Tag that
// keeps the line lists out of the settings file and the snapshot. The rows are in the order in
// which a new settings file receives its keys.
#define MORVANE_CAPTURE_SETTINGS(X)          \
  X(MorvaneSetupTop, Integer, "0", 0, 0, 0)  \
  X(MorvaneSetupLeft, Integer, "0", 0, 0, 0) \
  X(CaptureKey, ShortCut, "0", 0, 0, 0)      \
  X(SaveFolder, Text, "", 0, 0, 0)           \
  X(ClientName, Boolean, "0", 0, 0, 0)       \
  X(IncludeCursor, Boolean, "0", 0, 0, 0)    \
  X(TrueColor, Boolean, "0", 0, 0, 0)        \
  X(ActiveWindow, Boolean, "0", 0, 0, 0)     \
  X(Sepia, Boolean, "0", 0, 0, 0)            \
  X(SaveFile, Text, "", 0, 0, 0)             \
  X(ClipSave, Boolean, "0", 0, 0, 0)         \
  X(ClientOnly, Boolean, "0", 0, 0, 0)       \
  X(GraphicFileFormat, Index, "0", 0, 3, 0)  \
  X(UseHotkey1, Boolean, "1", 0, 0, 0)       \
  X(ViewModesMenu, Boolean, "0", 0, 0, 0)    \
  X(ShellExec, Text, "", 0, 0, 0)            \
  X(AutoEndTime, Number, "0", 0, 1439, 0)    \
  X(PNGCompLevel, Number, "9", 0, 9, 0)      \
  X(NameRule, Index, "0", 0, 1, 0)           \
  X(UseHotkey4, Boolean, "0", 0, 0, 0)       \
  X(UseHotkey3, Boolean, "0", 0, 0, 0)       \
  X(UseHotkey2, Boolean, "0", 0, 0, 0)       \
  X(CaptureKey4, ShortCut, "0", 0, 0, 0)     \
  X(CaptureKey3, ShortCut, "0", 0, 0, 0)     \
  X(CaptureKey2, ShortCut, "0", 0, 0, 0)     \
  X(cbProgressive, Boolean, "0", 0, 0, 0)    \
  X(sbCompress, Number, "85", 1, 100, 0)     \
  X(DisplayWarning, Boolean, "0", 0, 0, 0)   \
  X(NotCaptureTitle, Boolean, "0", 0, 0, 0)  \
  X(SoundMode, Index, "0", 0, 2, 0)          \
  X(SoundFile, Text, "", 0, 0, 0)            \
  X(PRIORITY, Index, "2", 0, 2, 0)           \
  X(MouseCapture, Index, "0", 0, 3, 0)       \
  X(DisableTitles, Lines, "", 0, 0, 1)       \
  X(SoundFiles, Lines, "", 0, 0, 1)

enum class Field {
#define MORVANE_FIELD_ENUM(name, kind, defaultText, minimum, maximum, tag) name,
  MORVANE_CAPTURE_SETTINGS(MORVANE_FIELD_ENUM)
#undef MORVANE_FIELD_ENUM
};

struct FieldInfo {
  Field field;
  std::string_view name;
  FieldKind kind;
  std::string_view defaultText;
  int minimum;
  int maximum;
  int tag;

  int itemCount() const { return kind == FieldKind::Index ? maximum + 1 : 0; }
};

inline constexpr std::array kFields = {
#define MORVANE_FIELD_INFO(name, kind, defaultText, minimum, maximum, tag) \
  FieldInfo{Field::name, #name, FieldKind::kind, defaultText, minimum, maximum, tag},
    MORVANE_CAPTURE_SETTINGS(MORVANE_FIELD_INFO)
#undef MORVANE_FIELD_INFO
};

inline constexpr std::size_t kFieldCount = kFields.size();

constexpr const FieldInfo& Info(Field field) {
  return kFields[static_cast<std::size_t>(field)];
}

// The field whose name equals `name` without regard to case, as settings-file keys match.
std::optional<Field> FieldByName(std::string_view name);

}  // namespace morvane
