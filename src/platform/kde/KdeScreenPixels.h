#pragma once

#include "platform/wayland/CompositorScreenPixels.h"
#include "platform/wayland/WaylandOutputs.h"

namespace morvane {

// The primary output's pixels as KWin's screenshot interface sends them, with the cursor drawn
// in by KWin when asked. The primary output is the compositor's first. KWin renders only the
// area asked for, which for a window is much less than the screen, and the pixels arrive while
// the program goes on.
class KdeScreenPixels final : public ArrivingCompositorPixels {
 public:
  explicit KdeScreenPixels(const WaylandOutputs& outputs) : outputs_(outputs) {}

  // The primary output; nothing when the compositor shows none.
  const WaylandOutputs::Output* primaryOutput() const;

  std::unique_ptr<ArrivingPixels> startCopy(const Rect& area, const Bgr24View& target,
                                            bool withCursor) override;

 private:
  const WaylandOutputs& outputs_;
};

}  // namespace morvane
