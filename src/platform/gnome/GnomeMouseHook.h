#pragma once

#include <QMetaObject>

#include "platform/MouseHook.h"
#include "platform/gnome/ShellExtension.h"

namespace morvane {

// Button releases anywhere on the desktop, as the shell sees them pass and our extension tells us.
class GnomeMouseHook final : public MouseHook {
 public:
  explicit GnomeMouseHook(ShellExtension& shell) : shell_(shell) {}
  ~GnomeMouseHook() override { uninstall(); }

  bool install(ReleaseHandler handler) override;
  void uninstall() override;

 private:
  ShellExtension& shell_;
  QMetaObject::Connection connection_;
};

}  // namespace morvane
