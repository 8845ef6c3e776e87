/*
 * Fetches the seat's keyboard layout as text with two blocking round trips. The first brings the
 * seat's capabilities; only if they include a keyboard is one created, and the second brings its
 * keymap. Both listeners write into one Asked on the caller's stack, which stays empty if nothing
 * usable arrives.
 */
#include "platform/wayland/SeatKeymap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace morvane {
namespace {

struct Asked {
  std::uint32_t capabilities = 0;
  std::string keymap;
};

void onCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  static_cast<Asked*>(data)->capabilities = capabilities;
}

void onSeatName(void*, wl_seat*, const char*) {}

constexpr wl_seat_listener kSeatListener = {onCapabilities, onSeatName};

void onKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
  // A size of 0 could not be mapped, and `size - 1` below would wrap around. A size of 5 gives a
  // string of 4 characters.
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      // The text ends with its terminating zero.
      static_cast<Asked*>(data)->keymap.assign(static_cast<const char*>(text), size - 1);
      munmap(text, size);
    }
  }
  // The descriptor belongs to the receiver, so it is closed whatever the format or the outcome of
  // the mapping.
  close(fd);
}

void onEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void onLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void onKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
void onRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

// The order follows the protocol's events, and the empty handlers fill entries that libwayland
// does not allow to be null when their event arrives.
constexpr wl_keyboard_listener kKeyboardListener = {onKeymap, onEnter,     onLeave,
                                                    onKey,    onModifiers, onRepeatInfo};

}  // namespace

std::string SeatKeymap(WaylandConnection& connection) {
  auto* seat = static_cast<wl_seat*>(connection.bind(wl_seat_interface, 1));
  if (!seat) return {};
  Asked asked;
  wl_seat_add_listener(seat, &kSeatListener, &asked);
  connection.roundtrip();
  if (asked.capabilities & WL_SEAT_CAPABILITY_KEYBOARD) {
    wl_keyboard* keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(keyboard, &kKeyboardListener, &asked);
    connection.roundtrip();
    // At version 1 neither the keyboard nor the seat has a release request, so only the client's
    // proxies are destroyed.
    wl_keyboard_destroy(keyboard);
  }
  wl_seat_destroy(seat);
  return asked.keymap;
}

}  // namespace morvane
