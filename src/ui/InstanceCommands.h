#pragma once

#include "ui/InstanceChannel.h"

namespace morvane {

// A start while a copy with the same settings file runs on this display: the running copy shows
// that it already runs, and this start says so on standard error. Returns the exit status.
int ReportAlreadyRunning(const InstanceChannel& channel);

// `--capture SLOT`: the running copy captures; prints the file it wrote, or why there is none on
// standard error. Returns the exit status.
int RequestCapture(const InstanceChannel& channel, int slot);

}  // namespace morvane
