#pragma once

#include <map>
#include <set>
#include <utility>

#include "platform/HotKeys.h"

namespace morvane {

// Holds combinations like a window system would: each combination once, across all clients and
// identifiers, and only for a key that exists.
class FakeHotKeys : public HotKeys {
 public:
  using Combination = std::pair<unsigned, unsigned>;  // modifiers, virtual key
  std::map<int, Combination> grabs;
  std::set<Combination> heldElsewhere;  // taken by another program

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override {
    const Combination combination{modifiers, virtualKey};
    // No key sits on virtual key 0, so there is nothing to grab.
    if (virtualKey == 0 || grabs.count(id) || heldElsewhere.count(combination)) return false;
    for (const auto& [other, held] : grabs) {
      if (held == combination) return false;
    }
    grabs[id] = combination;
    return true;
  }
  bool release(int id) override { return grabs.erase(id) > 0; }
  void setPressHandler(PressHandler handler) override { onPress = std::move(handler); }

  // Simulates the user pressing a combination; true when one of our grabs received it.
  bool press(unsigned modifiers, unsigned virtualKey) {
    for (const auto& [id, held] : grabs) {
      if (held == Combination{modifiers, virtualKey}) {
        if (onPress) onPress(id);
        return true;
      }
    }
    return false;
  }

  PressHandler onPress;
};

}  // namespace morvane
