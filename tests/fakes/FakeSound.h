#pragma once

#include <string>
#include <vector>

#include "platform/Sound.h"

namespace morvane {

class FakeSound : public Sound {
 public:
  std::vector<std::string> played;
  bool deviceAvailable = true;

  bool playSync(const std::string& path) override {
    if (!deviceAvailable) return false;
    played.push_back(path);
    return true;
  }
};

}  // namespace morvane
