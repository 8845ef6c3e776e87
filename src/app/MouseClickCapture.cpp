#include "app/MorvaneSetup.h"

namespace morvane {

// A release of the chosen button captures like the first hot key. Whether the window system
// agreed to report the clicks is not looked at: a refusal only means clicks never capture.
void TMorvaneSetup::InstallMouseClickHook() {
  FMouseHookInstalled = true;
  if (!mouseHook_) return;
  MouseClickHook = std::make_unique<TMouseClickHook>(
      *mouseHook_, [this] { return settings_.index(Field::MouseCapture); },
      [this] { Capture(ckStandard); }, reportError_);
  MouseClickHook->Install();
}

}  // namespace morvane
