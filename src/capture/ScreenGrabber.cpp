/*
 * Takes a picture of the primary screen or of a window. StartShot picks the target, clips it to
 * the screen and requests the pixels, which are either read at once or left to arrive through the
 * shot's `arrive` callback. TakeShot runs that callback itself and so returns a finished image. A
 * target or pixels that cannot be had give an empty image.
 */
#include "capture/ScreenGrabber.h"

#include <algorithm>

#include "capture/DrawCursor.h"

namespace morvane {

TScreenGrabber::TScreenGrabber(WindowSystem& windows, ScreenPixels& screen)
    : windows_(windows), screen_(screen) {}

TBitmap TScreenGrabber::TakeShot() {
  PendingShot shot = StartShot();
  if (shot.arrive) shot.arrive(shot.image);
  return std::move(shot.image);
}

PendingShot TScreenGrabber::StartShot() {
  WindowId window = 0;
  if (ActiveWindow) {
    window = chooseTargetWindow();
    if (window == 0) return {};
  }
  // The cursor comes from one source only: when the screen can put it into the copy, none is read
  // here, since drawing it again would double it.
  const bool cursorInCopy = IncludeMouseCursor && screen_.drawsCursorIntoCopies();
  // The cursor is read before the pixels, so it shows where the pointer was when the shot began.
  const std::optional<CursorImage> cursor =
      IncludeMouseCursor && !cursorInCopy ? screen_.currentCursor() : std::nullopt;
  const Rect screen = windows_.primaryScreen();
  const std::optional<Rect> target = window == 0 ? screen : targetRect(window);
  if (!target) return {};
  const Rect copied = clipTo(screen, *target);
  if (copied.isEmpty()) return {};

  // The grab writes every pixel, so the picture is not filled first.
  PendingShot shot{TBitmap::ForOverwrite(copied.width(), copied.height()), {}};
  // A picture that could not be read would be saved as a blank capture, so there is none.
  const auto drawCursor = [cursor, copied](TBitmap& image) {
    if (!cursor) return;
    // From screen to image position: a pointer at 500,300 with hotspot 4,2 in a copy starting at
    // 100,50 gives the corner 396,248.
    const Point corner{cursor->position.x - cursor->hotspot.x - copied.left,
                       cursor->position.y - cursor->hotspot.y - copied.top};
    DrawCursor(*cursor, corner, image.pixels());
  };
  std::shared_ptr<ArrivingPixels> arriving =
      screen_.startCopy(copied, shot.image.pixels(), cursorInCopy);
  if (arriving) {
    shot.arrive = [arriving, drawCursor](TBitmap& image) {
      // The cursor goes on only after the pixels are in, or they would overwrite it.
      if (arriving->wait()) {
        drawCursor(image);
      } else {
        image = {};
      }
    };
    return shot;
  }
  const bool read = cursorInCopy ? screen_.copyScreenWithCursor(copied, shot.image.pixels())
                                 : screen_.copyScreen(copied, shot.image.pixels());
  if (!read) return {};
  drawCursor(shot.image);
  return shot;
}

WindowId TScreenGrabber::chooseTargetWindow() {
  WindowId window = windows_.foregroundWindow();
  while (window != 0 && (!windows_.isVisible(window) || windows_.isMinimised(window))) {
    window = windows_.nextWindowBelow(window);
  }
  return window;
}

std::optional<Rect> TScreenGrabber::targetRect(WindowId window) {
  const std::optional<Rect> frame = windows_.windowRect(window);
  if (!frame) return std::nullopt;
  return ClientArea ? windows_.clientRect(window) : frame;
}

// A target off the screen comes out reversed: on a screen 1920 wide, 2000 to 2500 becomes 2000 to
// 1920, which StartShot's isEmpty check must turn away.
Rect TScreenGrabber::clipTo(const Rect& screen, const Rect& target) {
  return {std::max(target.left, 0), std::max(target.top, 0), std::min(target.right, screen.width()),
          std::min(target.bottom, screen.height())};
}

}  // namespace morvane
