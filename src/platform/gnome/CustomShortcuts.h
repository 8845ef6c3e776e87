#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane {

// One of GNOME's own keyboard shortcuts that runs a command (Settings > Keyboard), as its
// settings daemon keeps them.
struct CustomShortcut {
  std::string name;
  std::string command;
  std::string binding;  // "<Control><Shift>F12"; empty until the user picks the keys
};

// The command that asks the running copy at `executable` for the capture of hot-key slot
// `slot`: the path quoted so that the daemon's shell-like splitting gives it back whole.
std::string CaptureCommand(const std::string& executable, int slot);

// The entries of a list of paths as gsettings prints it: "['/a/', '/b/']" or "@as []"; nothing
// when the text is not such a list.
std::optional<std::vector<std::string>> ParsePrintedList(const std::string& printed);

// A string or a list of strings written as gsettings reads them.
std::string StringText(const std::string& text);
std::string ListText(const std::vector<std::string>& entries);

// The settings path of the custom shortcut for hot-key slot `slot` (1 to 4).
std::string ShortcutPath(int slot);

// Whether the user's custom shortcuts hold ours for all four slots. False when gsettings fails.
bool HasCaptureShortcuts();

// Writes `shortcuts` (for slots 1, 2, ...) under our own paths and appends those the user's list
// lacks to it, keeping every other entry. Throws std::runtime_error with the user's message when
// gsettings fails.
void AddCaptureShortcuts(const std::vector<CustomShortcut>& shortcuts);

}  // namespace morvane
