#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

#include "platform/Geometry.h"

namespace morvane {

// A shared-memory segment attached to the X server, into which the server writes the root
// window's pixels directly instead of sending them through the socket. The segment grows to the
// largest grab so far and is reused, since creating and attaching one costs more than a grab.
class X11SharedImage {
 public:
  explicit X11SharedImage(Display* display);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  // False once the server cannot share memory with us (no MIT-SHM, a remote display).
  bool usable() const { return usable_; }
  // The root's pixels in `area` (root coordinates, inside the root), valid until the next grab;
  // nullptr when they could not be read this way.
  XImage* grab(const Rect& area);

 private:
  bool reserve(std::size_t bytes);
  void release();
  void dropImage();

  Display* display_;
  bool usable_;
  XShmSegmentInfo segment_{};
  std::size_t capacity_ = 0;
  XImage* image_ = nullptr;
};

}  // namespace morvane
