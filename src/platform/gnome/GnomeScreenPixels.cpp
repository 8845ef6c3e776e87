#include "platform/gnome/GnomeScreenPixels.h"

#include <QDeadlineTimer>

#include <stdexcept>

#include "platform/gnome/StagePixels.h"
#include "platform/png/ArrivingPng.h"
#include "platform/wayland/PixelsFromThread.h"

namespace morvane {

// The shell encodes its picture into the pipe while a thread of ours decodes what has come, so
// little is left to do after the last byte. Without the cursor the shell draws the area alone.
std::unique_ptr<ArrivingPixels> GnomeScreenPixels::startCopy(const Rect& area,
                                                             const Bgr24View& target,
                                                             bool withCursor) {
  const std::optional<Rect> onStage = OnStage(windows_.primaryMonitor(), area);
  if (!onStage) return nullptr;
  std::optional<OwnedDescriptor> areaAlone =
      withCursor ? std::nullopt : shell_.startAreaScreenshot(*onStage);
  OwnedDescriptor readEnd = areaAlone ? std::move(*areaAlone) : shell_.startScreenshot(withCursor);
  const Rect inPicture = areaAlone ? Rect{0, 0, area.width(), area.height()} : *onStage;
  return std::make_unique<PixelsFromThread>([readEnd = std::move(readEnd), inPicture, target] {
    const QDeadlineTimer deadline(ShellExtension::kTimeoutMs);
    ArrivingPng picture(inPicture, target);
    if (!ReadPipeInto(readEnd.fd, picture, deadline) || !picture.finish()) {
      throw std::runtime_error("GNOME Shell から画面の画像が届きませんでした。");
    }
    return true;
  });
}

}  // namespace morvane
