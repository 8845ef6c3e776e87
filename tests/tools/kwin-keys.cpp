// Key presses on KWin through its fake-input protocol, as if typed on the keyboard:
//   kwin-keys COMBINATION...
// Each combination (ctrl+shift+F12, alt+Print, ...) is pressed in order and released in the
// opposite order. Or the pointer, which KWin shows only while a fake pointer is connected:
//   kwin-keys --hold-pointer X Y
// moves it to that point of the screen, prints "held" and stays until it is ended.
// Exits 1 when KWin does not offer the protocol to this program.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "protocols/fake-input-client.h"

namespace {

const std::map<std::string, unsigned> kKeys = {
    {"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT}, {"alt", KEY_LEFTALT},
    {"super", KEY_LEFTMETA}, {"Print", KEY_SYSRQ},   {"Escape", KEY_ESC},
    {"Return", KEY_ENTER},  {"F9", KEY_F9},          {"F10", KEY_F10},
    {"F11", KEY_F11},       {"F12", KEY_F12},        {"Tab", KEY_TAB},
    {"space", KEY_SPACE},   {"e", KEY_E},            {"h", KEY_H}};

org_kde_kwin_fake_input* fakeInput = nullptr;

void announced(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
    fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}

void withdrawn(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, withdrawn};

bool keysOf(const std::string& combination, std::vector<unsigned>& keys) {
  std::istringstream parts(combination);
  std::string part;
  while (std::getline(parts, part, '+')) {
    const auto found = kKeys.find(part);
    if (found == kKeys.end()) return false;
    keys.push_back(found->second);
  }
  return !keys.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const bool holdPointer = argc == 4 && std::strcmp(argv[1], "--hold-pointer") == 0;
  std::vector<std::vector<unsigned>> combinations;
  for (int i = 1; i < argc && !holdPointer; ++i) {
    combinations.emplace_back();
    if (!keysOf(argv[i], combinations.back())) {
      std::fprintf(stderr, "kwin-keys: unknown key in %s\n", argv[i]);
      return 2;
    }
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "kwin-keys: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!fakeInput) {
    std::fprintf(stderr, "kwin-keys: KWin offers no fake input to this program\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "kwin-keys", "end-to-end tests");
  if (holdPointer) {
    org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput,
                                                    wl_fixed_from_int(std::atoi(argv[2])),
                                                    wl_fixed_from_int(std::atoi(argv[3])));
    if (wl_display_roundtrip(display) < 0) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 1;
  }
  for (const std::vector<unsigned>& keys : combinations) {
    for (unsigned key : keys) {
      org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
      org_kde_kwin_fake_input_keyboard_key(fakeInput, *key, WL_KEYBOARD_KEY_STATE_RELEASED);
    }
  }
  const int status = wl_display_roundtrip(display) < 0 ? 1 : 0;
  org_kde_kwin_fake_input_destroy(fakeInput);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return status;
}
