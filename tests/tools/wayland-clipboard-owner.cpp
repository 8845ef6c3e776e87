// Puts a PNG offer on the Wayland clipboard:
//   wayland-clipboard-owner FILE   serves FILE's bytes to every reader, printing "served N";
//   wayland-clipboard-owner        never sends: each reader's pipe is held open, unwritten, until
//                                  the program is ended, printing "asked" for every reader.
// Prints "owner" once the offer is the selection.
#include <unistd.h>
#include <wayland-client.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "protocols/wlr-data-control-unstable-v1-client.h"

namespace {

zwlr_data_control_manager_v1* manager = nullptr;
wl_seat* seat = nullptr;
std::vector<int> heldPipes;
const char* servedFile = nullptr;
int served = 0;

void onGlobal(void*, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_data_control_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

void serve(int fd) {
  std::ifstream file(servedFile, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t written = write(fd, bytes.data() + at, bytes.size() - at);
    if (written <= 0) break;
    at += static_cast<std::size_t>(written);
  }
  close(fd);
  std::printf("served %d\n", served++);
}

void onSend(void*, zwlr_data_control_source_v1*, const char*, int fd) {
  if (servedFile) {
    serve(fd);
  } else {
    heldPipes.push_back(fd);
    std::printf("asked\n");
  }
  std::fflush(stdout);
}

void onCancelled(void*, zwlr_data_control_source_v1*) {}

constexpr zwlr_data_control_source_v1_listener kSourceListener = {onSend, onCancelled};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) servedFile = argv[1];
  std::signal(SIGPIPE, SIG_IGN);  // a reader that stops reading is no reason to end
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return 2;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!manager || !seat) return 2;
  zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
  zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager);
  zwlr_data_control_source_v1_add_listener(source, &kSourceListener, nullptr);
  zwlr_data_control_source_v1_offer(source, "image/png");
  zwlr_data_control_device_v1_set_selection(device, source);
  wl_display_roundtrip(display);
  std::printf("owner\n");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
