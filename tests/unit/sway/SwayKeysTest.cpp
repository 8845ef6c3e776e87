/*
 * Checks the three steps that tell whether a hot key is free in sway: spelling a key as a combo,
 * bringing combos to one comparable form, and collecting those a configuration binds already. The
 * collected set holds normalised combos, so a lookup in it must be normalised too.
 */
#include "platform/sway/SwayKeys.h"

#include <gtest/gtest.h>

#include "platform/HotKeys.h"

namespace morvane {
namespace {

TEST(SwayKeys, HotKeysAreBoundUnderTheirKeysymNames) {
  struct Case {
    unsigned modifiers;
    unsigned virtualKey;
    const char* combo;
  };
  const Case cases[] = {
      {kModControl | kModShift, 0x7B, "Ctrl+Shift+F12"},
      {kModAlt, 0x2C, "Mod1+Print"},
      {0, 0x41, "a"},
      {kModControl | kModAlt | kModShift, 0x21, "Ctrl+Shift+Mod1+Prior"},
      {0, 0x60, "KP_0"},
      {kModControl, 0xFF, ""},  // no keysym: not bindable
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwayKeyCombo(c.modifiers, c.virtualKey), c.combo) << c.virtualKey;
  }
}

// Letter case, the order of the modifiers and their aliases (Control, Alt, Super) make no
// difference, but a missing modifier does.
TEST(SwayKeys, SpellingsOfTheSameKeysCompareEqual) {
  EXPECT_EQ(NormalisedSwayCombo("Ctrl+Shift+F12"), NormalisedSwayCombo("shift+Control+f12"));
  EXPECT_EQ(NormalisedSwayCombo("Alt+Print"), NormalisedSwayCombo("Mod1+Print"));
  EXPECT_EQ(NormalisedSwayCombo("Super+q"), NormalisedSwayCombo("Mod4+Q"));
  EXPECT_NE(NormalisedSwayCombo("Ctrl+F12"), NormalisedSwayCombo("Ctrl+Shift+F12"));
}

TEST(SwayKeys, TheConfigurationsDefaultModeBindingsAreFoundWithVariablesPutIn) {
  // One variable's name begins with the other's, so $modkey must not be read as $mod followed by
  // "key". Options before the combo are skipped, and a bindsym with nothing but an option adds no
  // binding.
  const char* config = R"(
set $mod Mod4
set $modkey Ctrl
bindsym $mod+Return exec foot
bindsym --no-repeat --to-code $modkey+Print exec grim
bindsym Print exec grim -g
mode "resize" {
    bindsym Ctrl+F12 resize shrink width 10px
}
bindsym --release
)";
  const std::set<std::string> bound = SwayConfigBindings(config);
  EXPECT_EQ(bound, (std::set<std::string>{NormalisedSwayCombo("Super+Return"),
                                          NormalisedSwayCombo("Ctrl+Print"),
                                          NormalisedSwayCombo("Print")}));
}

}  // namespace
}  // namespace morvane
