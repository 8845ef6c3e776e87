#pragma once

#include "platform/Sound.h"

namespace morvane {

// Wave files through the system's sound player.
class WinSound final : public Sound {
 public:
  bool playSync(const std::string& path) override;
};

}  // namespace morvane
