#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace morvane {

// One application window of the compositor's layout tree. Rectangles are in layout coordinates
// (all outputs side by side), as the tree gives them.
struct SwayWindow {
  std::uint64_t id = 0;  // the container's id, what `[con_id=N]` names
  std::string title;
  std::string appId;  // app_id, or the X11 class of an XWayland window
  int pid = -1;
  Rect frame;   // with title bar and borders
  Rect client;  // the surface itself
  std::string output;
  bool visible = false;
  bool hidden = false;  // in the scratchpad, the compositor's place for put-away windows
  bool focused = false;
};

struct SwayOutput {
  std::string name;
  Rect rect;
};

// The windows and outputs of one `get_tree` answer. Windows come in the order the compositor last
// focused them, floating ones ahead of the tiled ones of their workspace: the closest the tree
// comes to a stacking order, topmost first.
struct SwayTree {
  std::vector<SwayWindow> windows;
  std::vector<SwayOutput> outputs;

  const SwayWindow* find(std::uint64_t id) const;
  const SwayWindow* focused() const;
  // The output under the focused window, else the first; nothing when there is no output.
  const SwayOutput* primaryOutput() const;
};

// Throws std::runtime_error when `json` is not a tree.
SwayTree ParseSwayTree(std::string_view json);

}  // namespace morvane
