#pragma once

#include <wayland-client.h>

#include <string>

#include "platform/Geometry.h"
#include "platform/PixelView.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutputs.h"

struct zwlr_screencopy_manager_v1;

namespace morvane {

// Copies what an output shows into our shared memory and from there into a picture, on a queue
// of its own, so that waiting for a copy never runs other listeners of the connection.
class ScreenCopier {
 public:
  // Throws std::runtime_error when the compositor offers no screen copies.
  explicit ScreenCopier(WaylandConnection& connection);
  ~ScreenCopier();
  ScreenCopier(const ScreenCopier&) = delete;
  ScreenCopier& operator=(const ScreenCopier&) = delete;

  // Copies `area` of the output named `outputName` (coordinates relative to the output) into
  // `target`, of the same size; a scaled output's pixels are sampled down to it. The cursor is
  // drawn in when `withCursor`. False when the compositor could not copy.
  bool copy(const std::string& outputName, const Rect& area, bool withCursor,
            const Bgr24View& target);

  // Filled by the frame's events.
  struct Frame {
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool described = false;  // every buffer type is told
    bool yInverted = false;
    bool ready = false;
    bool failed = false;
  };

 private:
  void dispatchUntil(const bool& done, Frame& frame);

  WaylandConnection& connection_;
  wl_shm* shm_;
  zwlr_screencopy_manager_v1* manager_;
  WaylandOutputs outputs_;
  ShmBuffer buffer_;
  wl_event_queue* queue_;
};

}  // namespace morvane
