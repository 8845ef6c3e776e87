#pragma once

#include <string>

namespace morvane {

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays a WAV file and returns when it has finished; false when it could not be played.
  virtual bool playSync(const std::string& path) = 0;
};

}  // namespace morvane
