#pragma once

#include "platform/Sound.h"

namespace morvane {

// Plays WAV files on the ALSA "default" device and waits until they have been heard.
class AlsaSound final : public Sound {
 public:
  bool playSync(const std::string& path) override;
};

}  // namespace morvane
