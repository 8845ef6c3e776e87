/*
 * Passes the shell's clipboard changes on to the handler and reads pictures on demand: each
 * question asks the shell for the offered types anew, as nothing is kept here.
 */
#include "platform/gnome/GnomeClipboard.h"

#include "platform/x11/ClipboardPictures.h"

namespace morvane {

GnomeClipboard::GnomeClipboard(ShellExtension& shell) : shell_(shell) {
  connect(&shell_, &ShellExtension::clipboardChanged, this, [this] {
    // The handler is looked up at each change, so it can be set after construction.
    if (handler_) handler_();
  });
  shell_.watchClipboard();
}

bool GnomeClipboard::hasImage() {
  return !PreferredPictureType(shell_.clipboardTypes()).isEmpty();
}

std::optional<ClipboardImage> GnomeClipboard::image() {
  const QString type = PreferredPictureType(shell_.clipboardTypes());
  if (type.isEmpty()) return std::nullopt;
  const std::optional<QByteArray> bytes = shell_.clipboardData(type, kSendTimeoutMs);
  if (!bytes) return std::nullopt;
  return DecodeClipboardPicture(type, *bytes, kMaxSide);
}

}  // namespace morvane
