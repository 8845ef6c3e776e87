#pragma once

#include <QSocketNotifier>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/HotKeys.h"
#include "platform/sway/SwayIpc.h"

namespace morvane {

// Hot keys bound in the compositor at run time: each grab adds a `bindsym` whose command is a
// `nop` naming this copy and the grab, and the compositor reports its presses as binding events
// on a subscribed connection. The keys bound are written down in `recordPath`, so that a copy
// that ends without unbinding (killed outright) has them removed by the next start; everything
// else is unbound when this object goes. Reloading the compositor's configuration drops bindings
// made at run time, so they are made again after every reload.
class SwayHotKeys final : public HotKeys {
 public:
  // `copyName` tells this copy's bindings apart from those of other copies.
  SwayHotKeys(const std::string& socketPath, std::string copyName, std::string recordPath);
  ~SwayHotKeys() override;

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override;
  bool release(int id) override;
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }

 private:
  void removeRecordedBindings();
  void writeRecord() const;
  void readEvents();
  void handleEvent(const SwayIpcMessage& message);
  void bindAgain();
  std::string commandOf(int id) const;
  bool bind(int id, const std::string& combo);
  // The combinations the user's configuration binds, normalised.
  std::set<std::string> desktopBindings();

  SwayIpc commands_;
  SwayIpc events_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::string copyName_;
  std::string recordPath_;
  std::map<int, std::string> bound_;  // id -> combination as bound
  PressHandler handler_;
};

}  // namespace morvane
