/*
 * Tests which mouse messages make TMouseClickHook take a capture. FakeMouseHook stands in for the
 * system hook: Install connects the component to it, and release sends a button release through.
 * The component asks a callback for the chosen button at each release, then calls the capture
 * callback, and passes exceptions to the error callback. The fixture counts captures and collects
 * error texts.
 */
#include "capture/MouseClickHook.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/FakeMouseHook.h"

namespace morvane {
namespace {

class MouseClickHookTest : public testing::Test {
 protected:
  FakeMouseHook mouse;
  int mouseCapture = 0;
  int captures = 0;
  std::vector<std::string> errors;
  // Declared last because its callbacks use the members above, and so that it is destroyed before
  // the fake mouse it refers to.
  TMouseClickHook hook{mouse, [this] { return mouseCapture; }, [this] { ++captures; },
                       [this](const std::exception& error) { errors.push_back(error.what()); }};
};

TEST_F(MouseClickHookTest, OnlyTheReleaseOfTheChosenButtonCaptures) {
  ASSERT_TRUE(hook.Install());
  struct Case {
    int mouseCapture;
    MouseButton released;
    int captures;
  };
  // 1 stands for the left button, 2 for the right and 3 for the middle. 0, 4 and -1 choose no
  // button, so no release captures.
  const Case cases[] = {
      {0, MouseButton::Left, 0},  {0, MouseButton::Middle, 0}, {0, MouseButton::Right, 0},
      {1, MouseButton::Left, 1},  {1, MouseButton::Middle, 0}, {1, MouseButton::Right, 0},
      {2, MouseButton::Left, 0},  {2, MouseButton::Middle, 0}, {2, MouseButton::Right, 1},
      {3, MouseButton::Left, 0},  {3, MouseButton::Middle, 1}, {3, MouseButton::Right, 0},
      {4, MouseButton::Right, 0}, {-1, MouseButton::Left, 0},
  };
  for (const Case& c : cases) {
    // The counter starts at zero for each case, since the expected value is 0 or 1 per release and
    // not a running total.
    captures = 0;
    mouseCapture = c.mouseCapture;  // read at each release, as the dialog holds it
    mouse.release(c.released);
    EXPECT_EQ(captures, c.captures)
        << "MouseCapture " << c.mouseCapture << ", button " << static_cast<int>(c.released);
  }
}

TEST_F(MouseClickHookTest, PressesDoubleClicksAndTheWheelNeverCapture) {
  // Windows message numbers, written out so that the test needs no platform header.
  constexpr unsigned kLButtonDown = 0x0201, kLButtonDblClk = 0x0203, kRButtonDown = 0x0204,
                     kMouseMove = 0x0200, kMouseWheel = 0x020A, kKeyUp = 0x0101;
  for (int chosen = 1; chosen <= 3; ++chosen) {
    mouseCapture = chosen;
    for (unsigned message :
         {kLButtonDown, kLButtonDblClk, kRButtonDown, kMouseMove, kMouseWheel, kKeyUp}) {
      // The messages go straight to the hook procedure, so Install is not needed, and each one is
      // tried with every valid button choice.
      hook.MouseClickHookProc(message);
    }
  }
  EXPECT_EQ(captures, 0);
}

TEST_F(MouseClickHookTest, EachReleaseCapturesOnceAndAFailureIsReported) {
  mouseCapture = 2;
  int calls = 0;
  // A second component with its own capture callback; the fixture's hook is never installed here
  // and does not react to these releases.
  TMouseClickHook failing{mouse, [this] { return mouseCapture; },
                          [&] {
                            if (++calls == 1) throw std::runtime_error("disk full");
                          },
                          [this](const std::exception& error) { errors.push_back(error.what()); }};
  failing.Install();
  mouse.release(MouseButton::Right);
  mouse.release(MouseButton::Right);  // a double-click releases twice
  EXPECT_EQ(calls, 2);
  // One error for two calls shows that the second release captured normally after the first had
  // failed.
  EXPECT_EQ(errors, std::vector<std::string>{"disk full"});
}

TEST_F(MouseClickHookTest, InstallAnswersARefusalAndAHookGoneStopsCapturing) {
  mouse.available = false;
  EXPECT_FALSE(hook.Install());
  mouse.available = true;
  {
    // Always chooses the left button, so the release further down would count if the destroyed
    // hook were still connected.
    TMouseClickHook shortLived{mouse, [] { return 1; }, [this] { ++captures; }, {}};
    ASSERT_TRUE(shortLived.Install());
  }
  EXPECT_FALSE(mouse.installed());
  mouse.release(MouseButton::Left);
  EXPECT_EQ(captures, 0);
}

}  // namespace
}  // namespace morvane
