/*
 * Forwards the shell's button releases to one handler at a time; the stored connection is the
 * handle for cutting it off.
 */
#include "platform/gnome/GnomeMouseHook.h"

#include <QObject>

namespace morvane {

bool GnomeMouseHook::install(ReleaseHandler handler) {
  // Without this a second install would leave the first handler connected too, with no handle to
  // cut it.
  uninstall();
  shell_.watchButtons();
  connection_ = QObject::connect(&shell_, &ShellExtension::buttonReleased,
                                 [handler = std::move(handler)](unsigned button) {
                                   // The shell numbers them as X11 does.
                                   if (button == 1) handler(MouseButton::Left);
                                   if (button == 2) handler(MouseButton::Middle);
                                   if (button == 3) handler(MouseButton::Right);
                                 });
  return true;
}

void GnomeMouseHook::uninstall() {
  // An empty connection, as before the first install, is simply ignored.
  QObject::disconnect(connection_);
}

}  // namespace morvane
