/*
 * Holds a Wayland connection and the list of globals that registry events keep up to date. The
 * constructor waits for one round trip, so the list is filled before callers look up or bind
 * anything. Events on the default queue are then dispatched by explicit calls or, once asked for,
 * by a socket notifier in the Qt event loop. Explicit calls throw when the connection is lost,
 * while the notifier's path just stops listening.
 */
#include "platform/wayland/WaylandConnection.h"

#include <poll.h>

#include <stdexcept>

namespace morvane {
namespace {

void onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  static_cast<std::vector<WaylandGlobal>*>(data)->push_back({name, interface, version});
}

void onGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto& globals = *static_cast<std::vector<WaylandGlobal>*>(data);
  // `name` is the registry's number for this one global, so others with the same interface stay.
  std::erase_if(globals, [name](const WaylandGlobal& global) { return global.name == name; });
}

constexpr wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

[[noreturn]] void lost() {
  throw std::runtime_error("the connection to the Wayland compositor was lost");
}

}  // namespace

WaylandConnection::WaylandConnection() {
  display_ = wl_display_connect(nullptr);
  if (!display_) throw std::runtime_error("no Wayland compositor answers");
  registry_ = wl_display_get_registry(display_);
  // The registry keeps the address of globals_, which holds because the class can be neither
  // copied nor moved.
  wl_registry_add_listener(registry_, &kRegistryListener, &globals_);
  if (wl_display_roundtrip(display_) < 0) {
    // A throwing constructor gets no destructor call, so both are given back here.
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
    lost();
  }
}

WaylandConnection::~WaylandConnection() {
  // The notifier watches the display's socket and has to go before disconnecting closes it.
  notifier_.reset();
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

bool WaylandConnection::offers(const std::string& interface) const {
  for (const WaylandGlobal& global : globals_) {
    if (global.interface == interface) return true;
  }
  return false;
}

void* WaylandConnection::bind(const wl_interface& interface, std::uint32_t version) const {
  for (const WaylandGlobal& global : globals_) {
    if (global.interface == interface.name) return bind(global, interface, version);
  }
  return nullptr;
}

void* WaylandConnection::bind(const WaylandGlobal& global, const wl_interface& interface,
                              std::uint32_t version) const {
  // Binding above the offered version is a protocol error: asking for 3 where 1 is offered binds
  // 1, so callers must check the version they got.
  return wl_registry_bind(registry_, global.name, &interface, std::min(version, global.version));
}

void WaylandConnection::dispatchEventsInQtLoop() {
  notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    // A dead socket stays readable, and an enabled notifier would keep firing.
    if (!readWithoutWaiting()) notifier_->setEnabled(false);
  });
  // Events read earlier may already be queued, and the socket would not signal those again.
  pumpEvents();
}

// The notifier may tell of data that a wait on another queue (a screen copy's) has read since:
// reading then would block the event loop until the compositor next sends something.
bool WaylandConnection::readWithoutWaiting() {
  // Preparing to read fails while the default queue holds undispatched events, so they are
  // dispatched until it succeeds. Each success must then be paired with a read or a cancel.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  wl_display_flush(display_);
  pollfd socket{wl_display_get_fd(display_), POLLIN, 0};
  if (poll(&socket, 1, 0) > 0) {
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    // Without the cancel, other threads reading this display would wait for this one.
    wl_display_cancel_read(display_);
  }
  const bool alive = wl_display_dispatch_pending(display_) >= 0;
  wl_display_flush(display_);
  return alive;
}

void WaylandConnection::pumpEvents() {
  // This handles only events already read from the socket; it does not read the socket itself.
  if (wl_display_dispatch_pending(display_) < 0) lost();
  wl_display_flush(display_);  // what does not fit now goes with the next request
}

void WaylandConnection::roundtrip() {
  if (wl_display_roundtrip(display_) < 0) lost();
}

std::vector<std::string> OfferedWaylandInterfaces() {
  std::vector<std::string> interfaces;
  try {
    // The connection lives only for this lookup. If it cannot be made, the list is still empty
    // when returned; an interface offered several times appears as often.
    const WaylandConnection connection;
    for (const WaylandGlobal& global : connection.globals()) interfaces.push_back(global.interface);
  } catch (const std::runtime_error&) {
  }
  return interfaces;
}

}  // namespace morvane
