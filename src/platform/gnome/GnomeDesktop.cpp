/*
 * Builds the parts that need it around one shell_, which is declared first and so outlives them.
 */
#include "platform/gnome/GnomeDesktop.h"

namespace morvane {

GnomeDesktop::GnomeDesktop()
    : windows_(shell_), screen_(shell_, windows_), hotKeys_(shell_), mouseHook_(shell_),
      clipboard_(shell_) {}

}  // namespace morvane
