// The version block of this program, in a section of its own so that the version box (and anyone
// holding the file) reads the version from the program file itself.
#include "platform/x11/ElfFileVersions.h"

namespace {

[[gnu::used, gnu::section(MORVANE_VERSION_SECTION)]] const char kVersionBlock[] =
    "FileVersion\0" MORVANE_VERSION "\0ProductName\0Morvane\0";

}  // namespace
