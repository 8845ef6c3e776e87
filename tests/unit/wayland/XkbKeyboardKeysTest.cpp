#include "platform/wayland/XkbKeyboardKeys.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace morvane {
namespace {

// A layout in the text form a compositor sends its clients.
std::string keymapText(const char* layout) {
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref);
  const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
      xkb_keymap_unref);
  char* text = xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
  std::string result(text);
  std::free(text);
  return result;
}

// The key right of T types Y on a US keyboard and Z on a German one; the key left of X the other.
TEST(XkbKeyboardKeys, KeysAreNamedAsTheGivenLayoutHasThem) {
  constexpr unsigned kRightOfT = 29;
  constexpr unsigned kLeftOfX = 52;
  const XkbKeyboardKeys us(keymapText("us"));
  EXPECT_EQ(us.virtualKeyOfKeycode(kRightOfT), unsigned{'Y'});
  EXPECT_EQ(us.virtualKeyOfKeycode(kLeftOfX), unsigned{'Z'});
  const XkbKeyboardKeys german(keymapText("de"));
  EXPECT_EQ(german.virtualKeyOfKeycode(kRightOfT), unsigned{'Z'});
  EXPECT_EQ(german.virtualKeyOfKeycode(kLeftOfX), unsigned{'Y'});
}

TEST(XkbKeyboardKeys, ALayoutThatDoesNotCompileIsRefused) {
  EXPECT_THROW(XkbKeyboardKeys("xkb_keymap { not a layout"), std::runtime_error);
}

}  // namespace
}  // namespace morvane
