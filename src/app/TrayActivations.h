#pragma once

#include <cstdint>
#include <optional>

namespace morvane {

// The tray items of the desktops' status-notifier hosts report every click on the icon as an
// activation and never a double-click. Two activations within the double-click interval count
// as one double-click; the activation after it begins a new pair.
class TrayActivations {
 public:
  explicit TrayActivations(int doubleClickMs) : doubleClickMs_(doubleClickMs) {}

  // An activation at `nowMs` (a steady clock); true when it completes a double-click.
  bool activated(std::int64_t nowMs);

 private:
  const int doubleClickMs_;
  std::optional<std::int64_t> first_;  // the first activation of a pair still open
};

}  // namespace morvane
