/*
 * Tests THookHotKey against FakeHotKeys, which records the grabbed combinations and lets a test
 * press them. A press travels from the fake to the component, which first runs the activation
 * callback, if Activate is set, and then OnHotKey with the slot's id. The fixture writes
 * activations, hot keys and errors into one list, so the tests can check their order too. Other
 * tests follow the settings path, where the order of registering and applying the slots decides
 * who holds a combination.
 */
#include "capture/HookHotKey.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/FakeHotKeys.h"

namespace morvane {
namespace {

// These ids name the slots, and the same number comes back as the index in OnHotKey.
constexpr int kSlots[] = {18801, 18802, 18803, 18804};
// 0x4000 is Ctrl, 0x2000 is Shift and 0x7B is the key code of F12; together they make 0x607B.
constexpr TShortCut kCtrlShiftF12 = 0x607B;
constexpr unsigned kCtrlShift = kModControl | kModShift;

// What the controller does when it applies the settings: register all four, then apply each
// with its use flag.
struct Slot {
  TShortCut value;
  bool enabled;
};

// Taking the array by reference fixes its length at four, matching kSlots.
void applyHotKeys(THookHotKey& hotKey, const Slot (&slots)[4]) {
  for (int i = 0; i < 4; ++i) hotKey.RegisterKey(kSlots[i], slots[i].value);
  // Slots are applied in ascending order, so a disabled lower slot has released its combination
  // before a higher slot with the same value has its turn.
  for (int i = 0; i < 4; ++i) hotKey.ApplyKey(kSlots[i], slots[i].value, slots[i].enabled);
}

class HookHotKeyTest : public testing::Test {
 protected:
  HookHotKeyTest() {
    // The sender is checked on each event, so the tests that keep this handler also verify that
    // the component passes itself.
    hotKey.OnHotKey = [this](THookHotKey& sender, int index) {
      EXPECT_EQ(&sender, &hotKey);
      events.push_back("hotkey " + std::to_string(index));
    };
  }

  // Declared before hotKey, and therefore destroyed after it: the component still releases its
  // grabs in the fake when it goes away.
  FakeHotKeys keys;
  std::vector<std::string> events;
  THookHotKey hotKey{keys, [this](const std::exception& error) {
                       events.push_back(std::string("error ") + error.what());
                     },
                     [this] { events.push_back("activate"); }};
};

TEST(DecodeShortCut, SplitsModifierBitsFromTheKeyCode) {
  struct Case {
    TShortCut value;
    DecodedShortCut expected;
  };
  // The top three bits are Alt, Ctrl and Shift, and the lower thirteen are the key code. For
  // 0xC041, 0x8000 and 0x4000 give Alt and Ctrl, leaving 0x41.
  const Case cases[] = {
      {0x607B, {kModControl | kModShift, 0x7B}},          // Ctrl+Shift+F12
      {0x802C, {kModAlt, 0x2C}},                          // Alt+Print Screen
      {0xC041, {kModAlt | kModControl, 0x41}},            // Ctrl+Alt+A
      {0x002C, {0, 0x2C}},                                // Print Screen alone
      {0xE07B, {kModAlt | kModControl | kModShift, 0x7B}},
      {0x1F41, {0, 0x1F41}},  // bits 8 to 12 travel with the key code
      {0x0000, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(THookHotKey::DecodeShortCut(c.value), c.expected) << std::hex << c.value;
  }
}

TEST_F(HookHotKeyTest, RegisterKeyGrabsTheDecodedCombination) {
  EXPECT_TRUE(hotKey.RegisterKey(18801, kCtrlShiftF12));
  EXPECT_EQ(keys.grabs.at(18801), FakeHotKeys::Combination(kCtrlShift, 0x7B));
  EXPECT_TRUE(keys.press(kCtrlShift, 0x7B));
  // The activation has to come before the handler, so the list is compared in order.
  EXPECT_EQ(events, (std::vector<std::string>{"activate", "hotkey 18801"}));
}

TEST_F(HookHotKeyTest, ResultsTellWhatTheSystemDid) {
  EXPECT_FALSE(hotKey.UnregisterKey(18801));  // nothing registered yet
  // The result tells whether an old registration was removed, not whether the new one succeeded;
  // the next line shows that the grab exists.
  EXPECT_FALSE(hotKey.ReplaceKey(18801, kCtrlShiftF12));  // registered, but nothing to remove
  EXPECT_TRUE(keys.grabs.count(18801));
  EXPECT_TRUE(hotKey.ReplaceKey(18801, 0x802C));
  EXPECT_EQ(keys.grabs.at(18801), FakeHotKeys::Combination(kModAlt, 0x2C));
  EXPECT_TRUE(hotKey.ApplyKey(18801, kCtrlShiftF12, true));
  // With the flag off, the result reports whether there was a grab to release: true here, false
  // when the same call is repeated below.
  EXPECT_TRUE(hotKey.ApplyKey(18801, kCtrlShiftF12, false));
  EXPECT_FALSE(keys.grabs.count(18801));
  EXPECT_FALSE(hotKey.ApplyKey(18801, kCtrlShiftF12, false));
}

TEST_F(HookHotKeyTest, CombinationHeldByAnotherProgramIsRefusedSilently) {
  // Marks the combination as taken outside the component, so the fake refuses the grab.
  keys.heldElsewhere.insert({kCtrlShift, 0x7B});
  EXPECT_FALSE(hotKey.RegisterKey(18801, kCtrlShiftF12));
  EXPECT_FALSE(hotKey.ApplyKey(18801, kCtrlShiftF12, true));
  EXPECT_FALSE(keys.press(kCtrlShift, 0x7B));
  // A refusal shows only in the return value; it does not reach the error callback.
  EXPECT_TRUE(events.empty());
}

TEST(HookHotKeySlots, AppliedSettingsDecideWhichSlotFires) {
  struct Case {
    const char* name;
    Slot slots[4];
    std::vector<std::string> expected;  // after pressing Ctrl+Shift+F12
  };
  // In the second case 18801 grabs the combination first and 18802 is refused. Applying 18801 with
  // its flag off frees it, and applying 18802 then takes it, so 18802 fires.
  const Case cases[] = {
      {"equal values: the lower slot holds the key",
       {{0, true}, {kCtrlShiftF12, true}, {kCtrlShiftF12, true}, {0, false}},
       {"hotkey 18802"}},
      {"a disabled lower slot gives its combination up",
       {{kCtrlShiftF12, false}, {kCtrlShiftF12, true}, {0, false}, {0, false}},
       {"hotkey 18802"}},
      {"a disabled slot stays silent",
       {{0, true}, {0, true}, {0, true}, {kCtrlShiftF12, false}},
       {}},
      {"another key does not fire",
       {{0x802C, true}, {0xC041, true}, {0x002C, true}, {0x607A, true}},
       {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own fake, as a grab left by an earlier case would change who wins.
    FakeHotKeys fresh;
    std::vector<std::string> fired;
    THookHotKey component(fresh, {});
    // No activation callback is passed to this component, so activation is switched off.
    component.Activate = false;
    component.OnHotKey = [&](THookHotKey&, int index) {
      fired.push_back("hotkey " + std::to_string(index));
    };
    applyHotKeys(component, c.slots);
    fresh.press(kCtrlShift, 0x7B);
    EXPECT_EQ(fired, c.expected) << c.name;
  }
}

TEST_F(HookHotKeyTest, ApplyingAgainAfterUnregisteringAllRestoresTheKeys) {
  const Slot slots[4] = {{kCtrlShiftF12, true}, {0x802C, true}, {0, false}, {0, false}};
  applyHotKeys(hotKey, slots);
  for (int id : kSlots) hotKey.UnregisterKey(id);
  EXPECT_TRUE(keys.grabs.empty());
  applyHotKeys(hotKey, slots);
  // Only the two enabled slots hold a grab; the two disabled ones leave none.
  EXPECT_EQ(keys.grabs.size(), 2u);
}

TEST_F(HookHotKeyTest, HandlerExceptionIsReportedAndTheNextPressWorks) {
  hotKey.Activate = false;
  int presses = 0;
  hotKey.OnHotKey = [&](THookHotKey&, int index) {
    // Only the first press throws. The exception must end at the error callback, or the second
    // press would never be sent.
    if (++presses == 1) throw std::runtime_error("disk full");
    events.push_back("hotkey " + std::to_string(index));
  };
  hotKey.RegisterKey(18804, kCtrlShiftF12);
  keys.press(kCtrlShift, 0x7B);
  keys.press(kCtrlShift, 0x7B);
  EXPECT_EQ(events, (std::vector<std::string>{"error disk full", "hotkey 18804"}));
}

TEST_F(HookHotKeyTest, ActivationFollowsTheProperty) {
  hotKey.Activate = false;
  // Calls the event method directly, so no key has to be registered first.
  hotKey.DoHotKey(18803);
  EXPECT_EQ(events, (std::vector<std::string>{"hotkey 18803"}));

  events.clear();
  hotKey.Activate = true;
  hotKey.OnHotKey = nullptr;
  hotKey.DoHotKey(18803);  // no event assigned: not even the activation happens
  EXPECT_TRUE(events.empty());
}

TEST(HookHotKeyLifetime, DestroyingTheComponentReleasesItsKeysAndPresses) {
  FakeHotKeys keys;
  {
    THookHotKey hotKey(keys, {});
    hotKey.RegisterKey(18801, kCtrlShiftF12);
    hotKey.RegisterKey(18802, 0x802C);
    // Releasing one key by hand leaves the destructor with a single grab to free.
    hotKey.UnregisterKey(18802);
  }
  EXPECT_TRUE(keys.grabs.empty());
  // The press callback must be cleared as well, or the fake could call into a destroyed component.
  EXPECT_FALSE(keys.onPress);
}

}  // namespace
}  // namespace morvane
