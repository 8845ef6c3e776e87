#include "platform/wayland/ScreenCopier.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/wayland/ShmPixels.h"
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

void onDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t,
              std::uint32_t) {}

void onDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {}

void onBufferDone(void* data, zwlr_screencopy_frame_v1*) {
  static_cast<Frame*>(data)->described = true;
}

constexpr zwlr_screencopy_frame_v1_listener kFrameListener = {
    onBuffer, onFlags, onReady, onFailed, onDamage, onDmabuf, onBufferDone};

// Copies the shared memory into the picture, sampling when the compositor's pixels are finer
// than the layout's (a scaled output).
void convert(const Frame& frame, const std::uint8_t* pixels, const Bgr24View& target) {
  const int bytesPerPixel = frame.stride / std::max(frame.width, 1);
  std::vector<std::uint8_t> sampled;
  for (int y = 0; y < target.height; ++y) {
    int sourceY = static_cast<int>(static_cast<long long>(y) * frame.height / target.height);
    if (frame.yInverted) sourceY = frame.height - 1 - sourceY;
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(sourceY) * frame.stride;
    if (frame.width == target.width) {
      ConvertShmRow(frame.format, row, target.row(y), target.width);
      continue;
    }
    sampled.resize(static_cast<std::size_t>(target.width) * bytesPerPixel);
    for (int x = 0; x < target.width; ++x) {
      const int sourceX = static_cast<int>(static_cast<long long>(x) * frame.width / target.width);
      std::copy_n(row + sourceX * bytesPerPixel, bytesPerPixel,
                  sampled.data() + static_cast<std::ptrdiff_t>(x) * bytesPerPixel);
    }
    ConvertShmRow(frame.format, sampled.data(), target.row(y), target.width);
  }
}

// The global bound, or the reason a copy of the screen cannot be had.
template <typename Proxy>
Proxy* required(void* bound) {
  if (!bound) throw std::runtime_error("the Wayland compositor offers no copies of the screen");
  return static_cast<Proxy*>(bound);
}

}  // namespace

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
  // The frame's events go to our own queue: the request is made through a wrapper on it.
  auto* onQueue = static_cast<zwlr_screencopy_manager_v1*>(wl_proxy_create_wrapper(manager_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue_);
  zwlr_screencopy_frame_v1* copy = zwlr_screencopy_manager_v1_capture_output_region(
      onQueue, withCursor ? 1 : 0, output->output, area.left, area.top, area.width(),
      area.height());
  wl_proxy_wrapper_destroy(onQueue);
  Frame frame;
  zwlr_screencopy_frame_v1_add_listener(copy, &kFrameListener, &frame);
  dispatchUntil(frame.described, frame);
  if (!frame.failed && !CanConvertShmFormat(frame.format)) frame.failed = true;
  if (!frame.failed) {
    zwlr_screencopy_frame_v1_copy(
        copy, buffer_.get(frame.format, frame.width, frame.height, frame.stride));
    dispatchUntil(frame.ready, frame);
  }
  zwlr_screencopy_frame_v1_destroy(copy);
  if (frame.failed) return false;
  convert(frame, buffer_.pixels(), target);
  return true;
}

}  // namespace morvane
