/*
 * Compiles a keymap once at construction and answers key lookups from it, turning a key code into
 * a keysym and that into a virtual key.
 */
#include "platform/wayland/XkbKeyboardKeys.h"

#include <xkbcommon/xkbcommon.h>

#include <stdexcept>

#include "platform/x11/VirtualKeys.h"

namespace morvane {

namespace {

xkb_keymap* compile(xkb_context* context, const std::string& keymap) {
  if (!context) return nullptr;
  if (keymap.empty())
    return xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  return xkb_keymap_new_from_string(context, keymap.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
}

}  // namespace

// The context is initialised before the keymap compiled from it, and a null context yields a null
// keymap, so one check covers both failures. The destructor does not run after a throw, hence the
// unref here.
XkbKeyboardKeys::XkbKeyboardKeys(const std::string& keymap)
    : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)), keymap_(compile(context_, keymap)) {
  if (!keymap_) {
    xkb_context_unref(context_);
    throw std::runtime_error("the keyboard layout could not be read");
  }
}

XkbKeyboardKeys::~XkbKeyboardKeys() {
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

// As on X11: the key as it types without Shift in the first layout, then in the second, then its
// second level.
unsigned XkbKeyboardKeys::virtualKeyOfKeycode(unsigned keycode) const {
  struct LayoutLevel {
    xkb_layout_index_t layout;
    xkb_level_index_t level;
  };
  constexpr LayoutLevel kTried[] = {{0, 0}, {1, 0}, {0, 1}};
  for (const LayoutLevel& tried : kTried) {
    // XKB brings a layout out of range back into range rather than refusing it, so a key with one
    // layout must skip the second. An unknown key code has no layouts and ends at 0.
    if (tried.layout >= xkb_keymap_num_layouts_for_key(keymap_, keycode)) continue;
    const xkb_keysym_t* keysyms = nullptr;
    const int count =
        xkb_keymap_key_get_syms_by_level(keymap_, keycode, tried.layout, tried.level, &keysyms);
    if (count < 1) continue;
    if (const unsigned virtualKey = virtualKeyOfKeysym(keysyms[0])) return virtualKey;
  }
  return 0;
}

std::string XkbKeyboardKeys::nameOfVirtualKey(unsigned virtualKey) const {
  return morvane::nameOfVirtualKey(virtualKey);
}

}  // namespace morvane
