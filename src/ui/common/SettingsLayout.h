#pragma once

#include <string_view>
#include <vector>

namespace morvane {

enum class ControlKind {
  Label,
  CheckBox,
  HotKeyBox,
  Edit,
  EllipsisEdit,  // an edit with a three-dot button
  RadioGroup,
  SpinEdit,
  Slider,
  GroupBox,
  LineList,  // a plain-text box of one entry per line
  Button,
};

// One control of the settings dialog, at its place in a page designed at 96 pixels per inch.
// Settings controls bear the name of their setting.
struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  int left, top, width, height;
  std::string_view caption = {};  // a label's text, a check box's caption, a group's caption
  std::vector<std::string_view> items = {};
  std::string_view hint = {};    // shown as a tool tip
  std::string_view target = {};  // a label's focus target; a slider's spin box
  std::string_view inside = {};  // the group box holding it; empty: the page itself
  int maxLength = 0;             // a spin box's typed characters
};

struct PageLayout {
  std::string_view name;
  std::string_view caption;
  std::vector<ControlLayout> controls;  // in tab order
};

// The dialog around the pages, at 96 pixels per inch: its client area, the page control at its
// top-left corner, the buttons below it.
struct FormLayout {
  std::string_view caption;
  int clientWidth, clientHeight;
  int pagesWidth, pagesHeight;
  std::vector<ControlLayout> buttons;  // in tab order
};

// The five pages of the settings dialog.
const std::vector<PageLayout>& SettingsPages();
const FormLayout& SettingsForm();

}  // namespace morvane
