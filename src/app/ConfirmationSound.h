#pragma once

#include <string>
#include <vector>

#include "platform/Random.h"

namespace morvane {

// Which sound file confirms a capture: the fixed file (mode 0), the list entry chosen at start
// or on OK (mode 1), or an entry drawn anew for each capture (mode 2). Empty: no sound. Throws
// when mode 0's file is named by a text longer than the settings file holds.
std::string ChooseSoundPath(int soundMode, const std::string& soundFile,
                            const std::vector<std::string>& soundFiles, int soundIndex,
                            Random& random);

}  // namespace morvane
