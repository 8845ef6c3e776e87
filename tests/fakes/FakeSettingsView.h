#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/SettingsView.h"

namespace morvane {

// A dialog that records what the controller asked of it; the pickers answer from a script.
class FakeSettingsView : public SettingsView {
 public:
  bool shown = false;
  int showCalls = 0;
  int reloads = 0;
  std::function<void()> whenReloaded;  // reads the record as the real dialog's controls would
  std::optional<std::string> folderAnswer;
  std::optional<std::string> soundFileAnswer;
  std::string pickedFrom;  // the current path handed to the latest picker

  void showSettings() override {
    shown = true;
    ++showCalls;
  }
  void hideSettings() override { shown = false; }
  bool settingsShown() const override { return shown; }
  void reloadSettings() override {
    ++reloads;
    if (whenReloaded) whenReloaded();
  }
  std::optional<std::string> pickFolder(const std::string& current) override {
    pickedFrom = current;
    return folderAnswer;
  }
  std::optional<std::string> pickSoundFile(const std::string& current) override {
    pickedFrom = current;
    return soundFileAnswer;
  }
};

}  // namespace morvane
