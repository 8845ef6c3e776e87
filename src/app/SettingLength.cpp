/*
 * Guards the length of setting texts: exactly 2047 bytes still passes, 2048 throws.
 */
#include "app/SettingLength.h"

#include <stdexcept>
#include <string>

namespace morvane {

void RefuseLongerThanStored(std::string_view text, std::string_view message) {
  if (text.size() > IniFile::kMaxValueBytes) throw std::runtime_error(std::string(message));
}

}  // namespace morvane
