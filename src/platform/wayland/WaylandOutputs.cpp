/*
 * Keeps one Output record for each wl_output the registry offers, filled in by listener callbacks
 * as the connection dispatches events. follow() compares the records with the connection's globals
 * and binds or releases proxies, but a new record stays blank until the next round trip. find()
 * therefore reads events, follows, and reads again if something was added before it looks up the
 * name. The listeners hold raw pointers to the records, so a record's proxies are destroyed before
 * the record is.
 */
#include "platform/wayland/WaylandOutputs.h"

#include <algorithm>
#include <stdexcept>

#include "protocols/xdg-output-unstable-v1-client.h"

namespace morvane {
namespace {

using Output = WaylandOutputs::Output;

// Version 3 has wl_output's release request.
constexpr std::uint32_t kOutputVersion = 3;

void onGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t, const char*, const char*, std::int32_t transform) {
  static_cast<Output*>(data)->transform = static_cast<std::uint32_t>(transform);
}

void onMode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
void onOutputDone(void*, wl_output*) {}
void onScale(void*, wl_output*, std::int32_t) {}
// The name and description events came with wl_output version 4, so at version 3 they are not
// sent; names come through the zxdg_output_v1 listener instead.
void onOutputName(void*, wl_output*, const char*) {}
void onOutputDescription(void*, wl_output*, const char*) {}

constexpr wl_output_listener kOutputListener = {onGeometry, onMode,       onOutputDone,
                                                onScale,    onOutputName, onOutputDescription};

// Position and size come as separate events, so each handler keeps what the other has set: a
// 1920x1080 rectangle at 0,0 that is told position 1920,0 becomes 1920,0 to 3840,1080.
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

constexpr zxdg_output_v1_listener kDescriptionListener = {onPosition, onSize, onDone, onName,
                                                          onDescription};

}  // namespace

WaylandOutputs::WaylandOutputs(WaylandConnection& connection) : connection_(connection) {
  manager_ =
      static_cast<zxdg_output_manager_v1*>(connection.bind(zxdg_output_manager_v1_interface, 3));
  if (!manager_) throw std::runtime_error("the Wayland compositor does not describe its outputs");
  follow();
  connection.roundtrip();
}

WaylandOutputs::~WaylandOutputs() {
  for (const auto& output : outputs_) release(*output);
  zxdg_output_manager_v1_destroy(manager_);
}

// The description goes before the wl_output it was made from. After this neither proxy can call a
// listener with the record's address.
void WaylandOutputs::release(const Output& output) {
  zxdg_output_v1_destroy(output.described);
  wl_output_release(output.output);
}

bool WaylandOutputs::follow() {
  const std::vector<WaylandGlobal>& globals = connection_.globals();
  auto offered = [&](std::uint32_t global) {
    return std::any_of(globals.begin(), globals.end(),
                       [&](const WaylandGlobal& g) { return g.name == global; });
  };
  std::erase_if(outputs_, [&](const std::unique_ptr<Output>& output) {
    if (offered(output->global)) return false;
    release(*output);
    return true;
  });
  bool added = false;
  for (const WaylandGlobal& global : globals) {
    if (global.interface != wl_output_interface.name) continue;
    const bool known = std::any_of(outputs_.begin(), outputs_.end(), [&](const auto& output) {
      return output->global == global.name;
    });
    if (known) continue;
    auto output = std::make_unique<Output>();
    output->global = global.name;
    output->output =
        static_cast<wl_output*>(connection_.bind(global, wl_output_interface, kOutputVersion));
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    output->described = zxdg_output_manager_v1_get_xdg_output(manager_, output->output);
    zxdg_output_v1_add_listener(output->described, &kDescriptionListener, output.get());
    // Moving the unique_ptr leaves the Output itself in place, so the pointers given to the
    // listeners stay valid while the vector grows.
    outputs_.push_back(std::move(output));
    added = true;
  }
  return added;
}

const Output* WaylandOutputs::named(const std::string& name) const {
  for (const auto& output : outputs_) {
    if (output->name == name) return output.get();
  }
  return nullptr;
}

// The pointer returned is good until a later call finds that output gone and erases its record.
const Output* WaylandOutputs::find(const std::string& name) {
  // Outputs plugged in, out or turned a moment ago are told before the compositor answers.
  connection_.roundtrip();
  // A new output has no name until its events are read; without this second round trip named()
  // would miss it.
  if (follow()) connection_.roundtrip();
  return named(name);
}

}  // namespace morvane
