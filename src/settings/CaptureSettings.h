#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/ShortCut.h"
#include "settings/CaptureSettingsFields.h"

namespace morvane {

// The current value of every user setting, starting from the defaults of the field table.
// Each accessor serves the kinds named beside it; asking a field of another kind is a
// programming error and throws std::logic_error.
class CaptureSettings {
 public:
  CaptureSettings();

  bool flag(Field field) const;  // Boolean
  void setFlag(Field field, bool on);

  TShortCut shortCut(Field field) const;  // ShortCut
  void setShortCut(Field field, TShortCut key);

  int index(Field field) const;  // Index
  // Brought into -1 (no item) .. item count - 1, as a radio group does.
  void setIndex(Field field, int index);

  // Number: the text read as an integer; a text that is no integer counts as the minimum.
  // Values outside the limits are returned as they are.
  int number(Field field) const;
  void setNumber(Field field, int value);

  const std::string& text(Field field) const;  // Text, Number (its text as typed)
  void setText(Field field, std::string text);

  const std::vector<std::string>& lines(Field field) const;  // Lines
  void setLines(Field field, std::vector<std::string> lines);

  int integer(Field field) const;  // Integer
  void setInteger(Field field, int value);

  bool operator==(const CaptureSettings&) const = default;

 private:
  using Value = std::variant<bool, int, std::string, std::vector<std::string>>;
  std::array<Value, kFieldCount> values_;
};

}  // namespace morvane
