#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace morvane {

class FakeSound : public Sound {
 public:
  std::vector<std::string> played;
  bool deviceAvailable = true;
  // Runs while a sound "plays", on whichever thread plays it.
  std::function<void(const std::string& path)> whilePlaying;

  bool playSync(const std::string& path) override {
    if (!deviceAvailable) return false;
    if (whilePlaying) whilePlaying(path);
    played.push_back(path);
    return true;
  }
};

}  // namespace morvane
