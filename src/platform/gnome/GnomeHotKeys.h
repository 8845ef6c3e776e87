#pragma once

#include <QObject>

#include <map>

#include "platform/HotKeys.h"
#include "platform/gnome/ShellExtension.h"

namespace morvane {

// Hot keys the shell grabs for us through our extension, which tells us of each press. The shell
// lets them go when we ungrab them or leave the bus, however we end.
class GnomeHotKeys final : public QObject, public HotKeys {
 public:
  explicit GnomeHotKeys(ShellExtension& shell);
  ~GnomeHotKeys() override;

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override;
  bool release(int id) override;
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }

 private:
  void activated(unsigned action);

  ShellExtension& shell_;
  std::map<int, unsigned> grabbed_;  // id -> the shell's action
  PressHandler handler_;
};

}  // namespace morvane
