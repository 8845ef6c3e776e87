#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// One entry of the tray icon's menu. A caption of "-" makes a separator.
struct MenuItem {
  std::string name;
  std::string caption;
  int groupIndex = 0;
  bool radioItem = false;
  int tag = 0;
  bool visible = true;
  bool enabled = true;
  bool checked = false;

  bool isSeparator() const { return caption == "-"; }
};

// The tray menu as the program sees it: fifteen items, their state, and the save-mode rules. The
// toolkit draws it and reports clicks by item name.
class TrayMenuModel {
 public:
  TrayMenuModel();

  const std::vector<MenuItem>& items() const { return items_; }
  const MenuItem& item(std::string_view name) const;
  void setEnabled(std::string_view name, bool enabled);

  // Checks a radio item and clears the other radio items of its group.
  void check(std::string_view name);
  // Checks the save-mode item whose tag is `graphicFileFormat`; any other value checks nothing.
  void UpdateModesMenu(int graphicFileFormat);
  // Shows or hides the four save-mode items and the separator above them.
  void ShowModesMenu(bool visible);
  // The save-mode item names, in tag order.
  static const std::vector<std::string_view>& modeItemNames();

 private:
  MenuItem& find(std::string_view name);

  std::vector<MenuItem> items_;
};

}  // namespace morvane
