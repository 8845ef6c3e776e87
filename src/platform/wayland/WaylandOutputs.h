#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/wayland/WaylandConnection.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace morvane {

// The compositor's outputs with the names, layout rectangles and transforms it gives them,
// following outputs plugged in and out while we run.
class WaylandOutputs {
 public:
  struct Output {
    std::uint32_t global = 0;  // the registry's name of the output
    wl_output* output = nullptr;
    zxdg_output_v1* described = nullptr;
    std::string name;
    Rect logical;                 // in layout coordinates
    std::uint32_t transform = 0;  // how the output turns its buffer for display
  };

  // Throws std::runtime_error when the compositor does not describe its outputs.
  explicit WaylandOutputs(WaylandConnection& connection);
  ~WaylandOutputs();
  WaylandOutputs(const WaylandOutputs&) = delete;
  WaylandOutputs& operator=(const WaylandOutputs&) = delete;

  // The output of that name as the compositor has it now; nothing when no output has the name.
  // Reads the compositor's events of the default queue first.
  const Output* find(const std::string& name);
  // As they were last followed.
  const std::vector<std::unique_ptr<Output>>& all() const { return outputs_; }

 private:
  const Output* named(const std::string& name) const;
  // Binds outputs the compositor has added and lets go of those it has removed; true when one
  // was added, whose description arrives with the next round trip.
  bool follow();
  void release(const Output& output);

  WaylandConnection& connection_;
  zxdg_output_manager_v1* manager_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace morvane
