#pragma once

#include <wayland-client.h>

#include <QSocketNotifier>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvane {

// A global the compositor offers.
struct WaylandGlobal {
  std::uint32_t name = 0;
  std::string interface;
  std::uint32_t version = 0;
};

// Our own connection to the Wayland compositor, apart from the toolkit's, with the globals it
// offers. Throws std::runtime_error when no compositor answers.
class WaylandConnection {
 public:
  WaylandConnection();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* display() const { return display_; }
  // As the compositor has told them so far: added and removed ones as their events are read.
  const std::vector<WaylandGlobal>& globals() const { return globals_; }
  bool offers(const std::string& interface) const;
  // Binds the first global of `interface`'s name at the lower of `version` and what is offered;
  // nullptr when it is not offered.
  void* bind(const wl_interface& interface, std::uint32_t version) const;
  // Binds this one global at the lower of `version` and what it offers.
  void* bind(const WaylandGlobal& global, const wl_interface& interface,
             std::uint32_t version) const;

  // Events for objects on the default queue are dispatched from the event loop from now on.
  void dispatchEventsInQtLoop();
  // Dispatches what has arrived and sends what is waiting; throws when the connection failed.
  void pumpEvents();
  // Waits until the compositor has handled every request so far and its events are dispatched.
  void roundtrip();

 private:
  // Reads what has arrived and dispatches it; false when the connection failed.
  bool readWithoutWaiting();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  std::vector<WaylandGlobal> globals_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// The interfaces the compositor named in WAYLAND_DISPLAY offers; empty when none answers.
std::vector<std::string> OfferedWaylandInterfaces();

}  // namespace morvane
