#include "platform/win32/WinSound.h"

#include <windows.h>
#include <mmsystem.h>

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {

// A file that cannot be played stays silent rather than playing the system's default sound.
bool WinSound::playSync(const std::string& path) {
  return PlaySoundW(WideName(path).c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
}

}  // namespace morvane
