/*
 * Holds the tray menu as a fixed list of items that are looked up by name; callers change only
 * their enabled, checked and visible state. The save-mode items form a radio group whose position
 * in the name list is the file format number. A name that is not in the list throws.
 */
#include "app/TrayMenuModel.h"

#include <stdexcept>

namespace morvane {

// The values follow the field order of MenuItem: name, caption, group, radio, tag, visible,
// enabled, checked. The save modes and their line start hidden, with Bitmap checked.
TrayMenuModel::TrayMenuModel()
    : items_{
          {"OpenFolder", "保存フォルダを開く(&O)"},
          {"CapUnDo", "さっきの取消(&U)", 0, false, 0, true, false},
          {"N1", "-"},
          {"MorvaneS1", "取り込み設定(&S)..."},
          {"ModesLine", "-", 0, false, 0, false},
          {"BitmapMode", "Bitmap", 1, true, 0, false, true, true},
          {"JPEGMode", "JPEG", 1, true, 1, false},
          {"PNGMode", "PNG", 1, true, 2, false},
          {"PSDMode", "PSD", 1, true, 3, false},
          {"N2", "-", 1},
          {"Contents1", "目次(&C)", 1},
          {"GoWeb", "Brenquistworks(&W)", 1},
          {"VersionA1", "バージョン情報(&A)", 1},
          {"N3", "-", 1},
          {"Exit1", "閉じる(&X)", 1},
      } {}

// UpdateModesMenu uses the format as an index here, so this order must match the tags given in the
// constructor.
const std::vector<std::string_view>& TrayMenuModel::modeItemNames() {
  static const std::vector<std::string_view> names{"BitmapMode", "JPEGMode", "PNGMode", "PSDMode"};
  return names;
}

MenuItem& TrayMenuModel::find(std::string_view name) {
  for (auto& entry : items_) {
    if (entry.name == name) return entry;
  }
  throw std::out_of_range("no menu item " + std::string(name));
}

const MenuItem& TrayMenuModel::item(std::string_view name) const {
  // The cast only shares the lookup; find changes nothing itself, and the result is const again.
  return const_cast<TrayMenuModel*>(this)->find(name);
}

void TrayMenuModel::setEnabled(std::string_view name, bool enabled) { find(name).enabled = enabled; }

void TrayMenuModel::check(std::string_view name) {
  MenuItem& chosen = find(name);
  if (chosen.radioItem) {
    for (auto& entry : items_) {
      if (entry.radioItem && entry.groupIndex == chosen.groupIndex) entry.checked = false;
    }
  }
  chosen.checked = true;
}

// A format out of range leaves the earlier check mark standing.
void TrayMenuModel::UpdateModesMenu(int graphicFileFormat) {
  const auto& names = modeItemNames();
  if (graphicFileFormat >= 0 && graphicFileFormat < static_cast<int>(names.size())) {
    check(names[static_cast<std::size_t>(graphicFileFormat)]);
  }
}

void TrayMenuModel::ShowModesMenu(bool visible) {
  find("ModesLine").visible = visible;
  for (auto name : modeItemNames()) find(name).visible = visible;
}

}  // namespace morvane
