/*
 * Picks the path of the confirmation sound from the mode, the fixed file and the list; an unknown
 * mode gives an empty path.
 */
#include "app/ConfirmationSound.h"

#include "app/SettingLength.h"

namespace morvane {

std::string ChooseSoundPath(int soundMode, const std::string& soundFile,
                            const std::vector<std::string>& soundFiles, int soundIndex,
                            Random& random) {
  const auto line = [&](int index) {
    // An index left from a longer list, such as 3 when two entries remain, yields an empty path
    // instead of reading past the end.
    const bool inList = index >= 0 && index < static_cast<int>(soundFiles.size());
    return inList ? soundFiles[static_cast<std::size_t>(index)] : std::string();
  };
  switch (soundMode) {
    case 0:
      RefuseLongerThanStored(soundFile, kSoundFileTooLong);
      return soundFile;
    case 1: return line(soundIndex);
    case 2: return line(random.below(static_cast<int>(soundFiles.size())));
    default: return {};
  }
}

}  // namespace morvane
