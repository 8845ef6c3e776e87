/*
 * Captures part of an output through the wlr screencopy protocol, one frame object per copy. The
 * compositor first describes the buffer it wants, then the shared buffer of that shape is handed
 * over, and only after the ready event are its pixels converted into the target. The listener
 * functions merely record what they are told in a Frame on the stack of copy(), and dispatchUntil
 * runs them until the awaited flag or a failure is set. The buffer is kept between copies, so
 * repeated captures of one shape reuse its memory.
 */
#include "platform/wayland/ScreenCopier.h"

#include <stdexcept>

#include "platform/wayland/FramePixels.h"
#include "protocols/wlr-screencopy-unstable-v1-client.h"

namespace morvane {
namespace {

using Frame = ScreenCopier::Frame;

// Version 3 tells when every buffer type has been offered; older ones offer shared memory only.
constexpr std::uint32_t kScreencopyVersion = 3;

void onBuffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
              std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
  auto& state = *static_cast<Frame*>(data);
  state.format = format;
  state.width = static_cast<int>(width);
  state.height = static_cast<int>(height);
  state.stride = static_cast<int>(stride);
  // Before version 3 no buffer-done event follows, so this event alone completes the description.
  // From version 3 on, onBufferDone sets the flag.
  if (zwlr_screencopy_frame_v1_get_version(frame) < 3) state.described = true;
}

void onFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
  static_cast<Frame*>(data)->yInverted = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}

void onReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
  static_cast<Frame*>(data)->ready = true;
}

void onFailed(void* data, zwlr_screencopy_frame_v1*) {
  static_cast<Frame*>(data)->failed = true;
}

// The remaining events carry nothing this copy uses, yet they need handlers: libwayland aborts
// when an event arrives whose listener entry is null.
void onDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t,
              std::uint32_t) {}

void onDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {}

void onBufferDone(void* data, zwlr_screencopy_frame_v1*) {
  static_cast<Frame*>(data)->described = true;
}

// The entries are positional and must keep the order of the protocol's events.
constexpr zwlr_screencopy_frame_v1_listener kFrameListener = {
    onBuffer, onFlags, onReady, onFailed, onDamage, onDmabuf, onBufferDone};

// The global bound, or the reason a copy of the screen cannot be had.
template <typename Proxy>
Proxy* required(void* bound) {
  if (!bound) throw std::runtime_error("the Wayland compositor offers no copies of the screen");
  return static_cast<Proxy*>(bound);
}

}  // namespace

// The members are initialised in the order the class declares them, which matters for buffer_: it
// takes shm_, so shm_ has to be bound before it.
ScreenCopier::ScreenCopier(WaylandConnection& connection)
    : connection_(connection),
      shm_(required<wl_shm>(connection.bind(wl_shm_interface, 1))),
      manager_(required<zwlr_screencopy_manager_v1>(
          connection.bind(zwlr_screencopy_manager_v1_interface, kScreencopyVersion))),
      outputs_(connection),
      buffer_(shm_),
      queue_(wl_display_create_queue(connection.display())) {}

ScreenCopier::~ScreenCopier() {
  zwlr_screencopy_manager_v1_destroy(manager_);
  wl_shm_destroy(shm_);
  wl_event_queue_destroy(queue_);
}

// `done` must stay a reference to a flag inside `frame`: the handlers change it during dispatch,
// and a copied value would never end the loop. A lost connection is turned into a failed frame, so
// callers have one flag to check.
void ScreenCopier::dispatchUntil(const bool& done, Frame& frame) {
  wl_display_flush(connection_.display());
  while (!done && !frame.failed) {
    if (wl_display_dispatch_queue(connection_.display(), queue_) < 0) frame.failed = true;
  }
}

bool ScreenCopier::copy(const std::string& outputName, const Rect& area, bool withCursor,
                        const Bgr24View& target) {
  const WaylandOutputs::Output* output = outputs_.find(outputName);
  if (!output) return false;
  // A turned output is copied whole and the area cut out here: compositors place an area of a
  // turned output differently, and the whole output they all copy alike.
  const bool whole = output->transform != WL_OUTPUT_TRANSFORM_NORMAL;
  // For a turned output showing 1080 by 1920 and an area at (100, 200), `shown` is the full 1080
  // by 1920 and `from` is (100, 200). For an unturned one the compositor cuts the area out, so
  // `shown` has the area's size and `from` is (0, 0).
  const Rect shown = whole ? Rect{0, 0, output->logical.width(), output->logical.height()}
                           : Rect{0, 0, area.width(), area.height()};
  const Point from = whole ? Point{area.left, area.top} : Point{};
  // CopyFramePixels requires the part to lie inside what the frame shows, so a target reaching
  // past it is refused before anything is requested.
  if (from.x < 0 || from.y < 0 || from.x + target.width > shown.right ||
      from.y + target.height > shown.bottom) {
    return false;
  }
  // The frame's events go to our own queue: the request is made through a wrapper on it.
  auto* onQueue = static_cast<zwlr_screencopy_manager_v1*>(wl_proxy_create_wrapper(manager_));
  // A new proxy inherits the queue of the one it is created through. Setting the queue on the
  // wrapper leaves manager_ on its own queue, and the frame's events wait in queue_ until
  // dispatchUntil runs, by when the listener is attached.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue_);
  zwlr_screencopy_frame_v1* copy =
      whole ? zwlr_screencopy_manager_v1_capture_output(onQueue, withCursor ? 1 : 0, output->output)
            : zwlr_screencopy_manager_v1_capture_output_region(onQueue, withCursor ? 1 : 0,
                                                               output->output, area.left, area.top,
                                                               area.width(), area.height());
  wl_proxy_wrapper_destroy(onQueue);
  Frame frame;
  zwlr_screencopy_frame_v1_add_listener(copy, &kFrameListener, &frame);
  dispatchUntil(frame.described, frame);
  FramePixels copied{nullptr,         frame.format,      frame.width,   frame.height,  frame.stride,
                     frame.yInverted, output->transform, shown.width(), shown.height()};
  // Checked before the buffer is made, so its size is computed from a positive height and stride.
  // A frame for which no shared-memory buffer was described still has width 0 and is refused here
  // too.
  if (!frame.failed && !IsReadableFrame(copied)) frame.failed = true;
  if (!frame.failed) {
    zwlr_screencopy_frame_v1_copy(
        copy, buffer_.get(frame.format, frame.width, frame.height, frame.stride));
    dispatchUntil(frame.ready, frame);
  }
  zwlr_screencopy_frame_v1_destroy(copy);
  if (frame.failed) return false;
  copied.pixels = buffer_.pixels();
  copied.yInverted = frame.yInverted;  // told with the copy
  CopyFramePixels(copied, from, target);
  return true;
}

}  // namespace morvane
