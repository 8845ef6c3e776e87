#pragma once

#include <wayland-client.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/wayland/WaylandConnection.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace morvane {

// The compositor's outputs with the names and layout rectangles it gives them.
class WaylandOutputs {
 public:
  struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* described = nullptr;
    std::string name;
    Rect logical;  // in layout coordinates
  };

  // Throws std::runtime_error when the compositor does not describe its outputs.
  explicit WaylandOutputs(WaylandConnection& connection);
  ~WaylandOutputs();
  WaylandOutputs(const WaylandOutputs&) = delete;
  WaylandOutputs& operator=(const WaylandOutputs&) = delete;

  // Nothing when no output has the name.
  const Output* find(const std::string& name) const;
  const std::vector<std::unique_ptr<Output>>& all() const { return outputs_; }

 private:
  zxdg_output_manager_v1* manager_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace morvane
