#pragma once

#include <functional>
#include <memory>

#include "platform/Sound.h"

namespace morvane {

// Plays WAV files on the ALSA "default" device and waits until they have been heard. The device
// is opened without blocking, so one held by another program refuses at once; and since a device
// or plugin can still stall while playing, the wait ends after the sound's own length and a short
// grace: a stalled device costs a capture that much time, never the program. While a stalled
// player has not come back, further sounds are refused at once. A file that cannot be played
// rings the desktop's bell instead.
class AlsaSound final : public Sound {
 public:
  explicit AlsaSound(std::function<void()> ringBell);
  bool playSync(const std::string& path) override;

  struct Player;

 private:
  std::function<void()> ringBell_;
  std::shared_ptr<Player> player_;  // the latest one, perhaps still stalled
};

}  // namespace morvane
