// Hot keys as the system registers them: a combination is held once, by one identifier, and a
// press arrives as that identifier.
#include "platform/win32/WinHotKeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/win32/MessagePump.h"

namespace morvane {
namespace {

constexpr unsigned kF12 = 0x7B;

TEST(WinHotKeys, ACombinationIsHeldByOneIdentifierOnly) {
  WinHotKeys keys;
  EXPECT_TRUE(keys.grab(18801, kModControl | kModShift, kF12));
  EXPECT_FALSE(keys.grab(18802, kModControl | kModShift, kF12)) << "already held by 18801";
  EXPECT_TRUE(keys.grab(18802, kModControl | kModShift | kModAlt, kF12)) << "another combination";
  EXPECT_TRUE(keys.release(18801));
  EXPECT_FALSE(keys.release(18801)) << "released twice";
  // The combination is free again though 18802 still holds its own, so release gives up only what
  // the given identifier had.
  EXPECT_TRUE(keys.grab(18803, kModControl | kModShift, kF12)) << "given up by 18801";
}

TEST(WinHotKeys, AnotherServiceCannotTakeWhatOneHolds) {
  WinHotKeys first;
  WinHotKeys second;
  // Alt+A is grabbed afresh in the next test too, so these tests depend on a destroyed WinHotKeys
  // giving up what it held.
  ASSERT_TRUE(first.grab(18801, kModAlt, 'A'));
  // The same number in a second object does not count as the same holder, so this is a refusal and
  // not a replacement.
  EXPECT_FALSE(second.grab(18801, kModAlt, 'A'));
}

TEST(WinHotKeys, GrabbingAgainUnderTheSameIdentifierReplacesTheCombination) {
  WinHotKeys keys;
  ASSERT_TRUE(keys.grab(18801, kModAlt, 'A'));
  ASSERT_TRUE(keys.grab(18801, kModAlt, 'B'));
  // A second object asks, because the first could be granted Alt+A simply by replacing its own
  // Alt+B.
  WinHotKeys other;
  EXPECT_TRUE(other.grab(18802, kModAlt, 'A')) << "the old combination was given up";
}

void sendKey(WORD virtualKey, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof input);
}

void press(std::initializer_list<WORD> keys) {
  for (const WORD key : keys) sendKey(key, true);
  // Keys go up in reverse order, so the modifiers stay down until the main key is released.
  // Leaving one down would alter the presses that follow.
  for (auto key = keys.end(); key != keys.begin();) sendKey(*--key, false);
}

// A later press of another hot key shows that everything sent before it has arrived.
TEST(WinHotKeys, APressArrivesAsTheIdentifierOfItsCombination) {
  WinHotKeys keys;
  std::vector<int> pressed;
  keys.setPressHandler([&](int id) { pressed.push_back(id); });
  ASSERT_TRUE(keys.grab(18804, kModControl | kModShift, kF12));
  ASSERT_TRUE(keys.grab(18801, kModAlt, 'A'));
  // Lacks Shift, so it matches neither grabbed combination and must add nothing to the list.
  press({VK_CONTROL, WORD(kF12)});
  press({VK_CONTROL, VK_SHIFT, WORD(kF12)});
  press({VK_MENU, 'A'});
  ASSERT_TRUE(PumpMessagesUntil([&] { return !pressed.empty() && pressed.back() == 18801; }));
  EXPECT_EQ(pressed, (std::vector<int>{18804, 18801}));
}

}  // namespace
}  // namespace morvane
