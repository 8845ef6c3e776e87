#pragma once

#include "platform/Desktop.h"
#include "settings/CaptureSettings.h"

namespace morvane {

// Where the desktop gives programs no global keys (GNOME Shell before our extension serves us),
// offers the user to add the four captures to the desktop's own keyboard shortcuts, unless they
// are there already. The question does not wait: the program serves captures meanwhile. The
// shortcuts take the hot keys of the settings, and the user hears how it went through `tell`.
void OfferCaptureShortcuts(const CaptureSettings& settings, Desktop::Tell tell);

}  // namespace morvane
