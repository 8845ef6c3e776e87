#pragma once

#include "platform/kde/KWinScreenShot.h"
#include "platform/wayland/CompositorScreenPixels.h"
#include "platform/wayland/WaylandOutputs.h"

namespace morvane {

// The primary output's pixels as KWin's screenshot interface sends them, with the cursor drawn
// in by KWin when asked. The primary output is the compositor's first.
class KdeScreenPixels final : public CompositorScreenPixels {
 public:
  explicit KdeScreenPixels(const WaylandOutputs& outputs) : outputs_(outputs) {}

  // The primary output; nothing when the compositor shows none.
  const WaylandOutputs::Output* primaryOutput() const;

 private:
  bool copy(const Rect& area, const Bgr24View& target, bool withCursor) override;

  const WaylandOutputs& outputs_;
  KWinScreenShot screenShot_;
};

}  // namespace morvane
