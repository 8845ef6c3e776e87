/*
 * Finds a setting by scanning the field table in order, lowering both names before they are
 * compared.
 */
#include "settings/CaptureSettingsFields.h"

#include "text/TextRules.h"

namespace morvane {

std::optional<Field> FieldByName(std::string_view name) {
  const std::string wanted = LowerCase(name);
  for (const FieldInfo& info : kFields) {
    if (LowerCase(info.name) == wanted) return info.field;
  }
  return std::nullopt;
}

}  // namespace morvane
