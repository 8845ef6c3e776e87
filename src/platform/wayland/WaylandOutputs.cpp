#include "platform/wayland/WaylandOutputs.h"

#include <stdexcept>

#include "protocols/xdg-output-unstable-v1-client.h"

namespace morvane {
namespace {

using Output = WaylandOutputs::Output;

void onPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  auto& logical = static_cast<Output*>(data)->logical;
  logical = {x, y, x + logical.width(), y + logical.height()};
}

void onSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
  auto& logical = static_cast<Output*>(data)->logical;
  logical.right = logical.left + width;
  logical.bottom = logical.top + height;
}

void onDone(void*, zxdg_output_v1*) {}

void onName(void* data, zxdg_output_v1*, const char* name) {
  static_cast<Output*>(data)->name = name;
}

void onDescription(void*, zxdg_output_v1*, const char*) {}

constexpr zxdg_output_v1_listener kOutputListener = {onPosition, onSize, onDone, onName,
                                                     onDescription};

}  // namespace

WaylandOutputs::WaylandOutputs(WaylandConnection& connection) {
  manager_ =
      static_cast<zxdg_output_manager_v1*>(connection.bind(zxdg_output_manager_v1_interface, 3));
  if (!manager_) throw std::runtime_error("the Wayland compositor does not describe its outputs");
  for (void* bound : connection.bindAll(wl_output_interface, 3)) {
    auto output = std::make_unique<Output>();
    output->output = static_cast<wl_output*>(bound);
    output->described = zxdg_output_manager_v1_get_xdg_output(manager_, output->output);
    zxdg_output_v1_add_listener(output->described, &kOutputListener, output.get());
    outputs_.push_back(std::move(output));
  }
  connection.roundtrip();
}

WaylandOutputs::~WaylandOutputs() {
  for (const auto& output : outputs_) {
    zxdg_output_v1_destroy(output->described);
    wl_output_release(output->output);
  }
  zxdg_output_manager_v1_destroy(manager_);
}

const Output* WaylandOutputs::find(const std::string& name) const {
  for (const auto& output : outputs_) {
    if (output->name == name) return output.get();
  }
  return nullptr;
}

}  // namespace morvane
