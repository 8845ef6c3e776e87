/*
 * Maps the caller's ids to the action numbers the shell gives back: grab fills the map, a press is
 * looked up in it by action, and release and the destructor empty it.
 */
#include "platform/gnome/GnomeHotKeys.h"

#include <QString>

#include "platform/gnome/ShellAccelerators.h"

namespace morvane {

GnomeHotKeys::GnomeHotKeys(ShellExtension& shell) : shell_(shell) {
  connect(&shell_, &ShellExtension::acceleratorActivated, this,
          [this](unsigned action) { activated(action); });
}

GnomeHotKeys::~GnomeHotKeys() {
  // Best effort: the shell lets them go anyway once we leave the bus.
  try {
    while (!grabbed_.empty()) release(grabbed_.begin()->first);
  } catch (const std::exception&) {
  }
}

bool GnomeHotKeys::grab(int id, unsigned modifiers, unsigned virtualKey) {
  const std::string accelerator = ShellAccelerator(modifiers, virtualKey);
  // An id already held is refused rather than replaced, which would lose the old action and leave
  // it grabbed.
  if (accelerator.empty() || grabbed_.count(id)) return false;
  const unsigned action = shell_.grabAccelerator(QString::fromStdString(accelerator));
  if (action == 0) return false;
  grabbed_[id] = action;
  return true;
}

bool GnomeHotKeys::release(int id) {
  const auto found = grabbed_.find(id);
  if (found == grabbed_.end()) return false;
  const unsigned action = found->second;
  // Forgotten before the call, so the id is free again even if the call throws.
  grabbed_.erase(found);
  shell_.ungrabAccelerator(action);
  return true;
}

void GnomeHotKeys::activated(unsigned action) {
  if (!handler_) return;
  for (const auto& [id, held] : grabbed_) {
    if (held == action) {
      handler_(id);
      // Leaves at once, since the handler may have changed grabbed_ through grab or release.
      return;
    }
  }
}

}  // namespace morvane
