#pragma once

#include <functional>

namespace morvane {

enum class MouseButton { Left, Middle, Right };

// Reports every release of a mouse button anywhere on the desktop.
class MouseHook {
 public:
  using ReleaseHandler = std::function<void(MouseButton)>;
  virtual ~MouseHook() = default;

  // False when the window system cannot report button releases.
  virtual bool install(ReleaseHandler handler) = 0;
  virtual void uninstall() = 0;
};

}  // namespace morvane
