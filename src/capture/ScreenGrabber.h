#pragma once

#include <functional>
#include <optional>

#include "imaging/TBitmap.h"
#include "platform/ScreenPixels.h"
#include "platform/WindowSystem.h"

namespace morvane {

// A shot whose pixels may still be arriving. `image` has the shot's size; `arrive`, when set,
// must run once, on any thread, before the image is read: it waits for the pixels and empties
// the image when they could not be read. It is declared after the image it writes, so that a
// shot dropped unfinished waits for its pixels before the image goes.
struct PendingShot {
  TBitmap image;
  std::function<void(TBitmap&)> arrive;
};

// Copies the primary screen, the foreground window or that window's client area into a new
// 24-bit image, optionally with the mouse cursor drawn in. Keeps nothing between two shots but
// its three properties.
class TScreenGrabber {
 public:
  TScreenGrabber(WindowSystem& windows, ScreenPixels& screen);

  // true: the target is the foreground window; false: the primary screen.
  bool ActiveWindow = false;
  // With ActiveWindow: only the window's client area.
  bool ClientArea = false;
  bool IncludeMouseCursor = true;

  // A new image of the target's part on the primary screen. Empty when there is no visible
  // window to take, the window vanished, the target lies wholly off the primary screen or its
  // pixels could not be read.
  TBitmap TakeShot();
  // The same shot, its pixels left to arrive where the screen sends them a while after the
  // request (the picture still shows the screen as it was at this call).
  PendingShot StartShot();

 private:
  // The foreground window, or the first visible, non-minimised one below it; 0 when none.
  WindowId chooseTargetWindow();
  // The rectangle to take of `window`; empty when the window is gone.
  std::optional<Rect> targetRect(WindowId window);
  static Rect clipTo(const Rect& screen, const Rect& target);

  WindowSystem& windows_;
  ScreenPixels& screen_;
};

}  // namespace morvane
