#include "platform/x11/X11SharedImage.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/x11/X11Display.h"

namespace morvane {

X11SharedImage::X11SharedImage(Display* display)
    : display_(display), usable_(XShmQueryExtension(display)) {}

X11SharedImage::~X11SharedImage() {
  dropImage();
  release();
}

XImage* X11SharedImage::grab(const Rect& area) {
  if (!usable_) return nullptr;
  dropImage();
  const int screen = DefaultScreen(display_);
  image_ =
      XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                      ZPixmap, nullptr, &segment_, area.width(), area.height());
  if (!image_ || !reserve(std::size_t(image_->bytes_per_line) * std::size_t(area.height()))) {
    usable_ = false;
    return nullptr;
  }
  image_->data = segment_.shmaddr;
  ScopedXErrorTrap trap(display_);
  const bool read =
      XShmGetImage(display_, DefaultRootWindow(display_), image_, area.left, area.top, AllPlanes);
  // The request waits for its answer, so any error it caused has been seen by now.
  return read && trap.firstError() == 0 ? image_ : nullptr;
}

bool X11SharedImage::reserve(std::size_t bytes) {
  if (bytes <= capacity_) return true;
  release();
  segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment_.shmid < 0) return false;
  segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  segment_.readOnly = False;
  bool attached = false;
  if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
    ScopedXErrorTrap trap(display_);
    attached = XShmAttach(display_, &segment_) && trap.syncAndCheck();
  }
  // Marked for removal at once: the segment then vanishes with the last detach, even when we
  // are killed.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
    segment_ = {};
    return false;
  }
  capacity_ = bytes;
  return true;
}

void X11SharedImage::release() {
  if (capacity_ == 0) return;
  XShmDetach(display_, &segment_);
  XSync(display_, False);
  shmdt(segment_.shmaddr);
  segment_ = {};
  capacity_ = 0;
}

void X11SharedImage::dropImage() {
  if (!image_) return;
  image_->data = nullptr;  // the segment is not the image's to free
  XDestroyImage(image_);
  image_ = nullptr;
}

}  // namespace morvane
