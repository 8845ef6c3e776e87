/*
 * Checks two text conversions with tables of examples: key combinations into the shell's
 * accelerator strings, and shell versions into the extension format they load.
 */
#include "platform/gnome/ShellAccelerators.h"

#include <gtest/gtest.h>

#include "platform/HotKeys.h"
#include "platform/gnome/ShellExtensionSetup.h"

namespace morvane {
namespace {

TEST(ShellAccelerators, ModifiersComeFirstInTheShellsSpelling) {
  struct Case {
    unsigned modifiers;
    unsigned virtualKey;
    std::string expected;
  };
  const Case cases[] = {
      {kModControl | kModShift, 0x7B, "<Control><Shift>F12"},
      {kModAlt, 0x2C, "<Alt>Print"},
      {kModControl | kModShift | kModAlt, 'A', "<Control><Shift><Alt>a"},
      {0, '1', "1"},
      {kModControl, 0x07, ""},  // a virtual key with no keysym
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShellAccelerator(c.modifiers, c.virtualKey), c.expected) << c.virtualKey;
  }
}

// The major number alone decides, so "44.beta" is still legacy and "48" needs no minor part. An
// empty version counts as a new shell.
TEST(ShellExtensionFormat, ModulesFromShell45On) {
  EXPECT_STREQ(ShellExtensionFormat("43.9"), "legacy");
  EXPECT_STREQ(ShellExtensionFormat("44.beta"), "legacy");
  EXPECT_STREQ(ShellExtensionFormat("45.0"), "module");
  EXPECT_STREQ(ShellExtensionFormat("48"), "module");
  EXPECT_STREQ(ShellExtensionFormat(""), "module");
}

}  // namespace
}  // namespace morvane
