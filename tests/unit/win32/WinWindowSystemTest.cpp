// The window questions answered for a window of the test's own.
#include "platform/win32/WinWindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/core/WindowsFiles.h"
#include "unit/win32/TestWindow.h"

namespace morvane {
namespace {

TEST(WinWindowSystem, AWindowOfOursIsFoundWithItsRectanglesTitleAndClass) {
  TestWindow window;
  WinWindowSystem windows;
  const auto client = windows.clientRect(window.id());
  ASSERT_TRUE(client);
  // In screen coordinates, with right and bottom just past the last pixel: 120 + 200 = 320 and 80
  // + 150 = 230.
  EXPECT_EQ(*client, (Rect{120, 80, 320, 230}));
  const auto frame = windows.windowRect(window.id());
  ASSERT_TRUE(frame);
  // The frame's width depends on the system's theme, so it only has to enclose the client area.
  EXPECT_TRUE(frame->left <= 120 && frame->top <= 80 && frame->right >= 320 &&
              frame->bottom >= 230)
      << frame->left << "," << frame->top << "," << frame->right << "," << frame->bottom;
  EXPECT_EQ(windows.windowClass(window.id()), "MorvaneTestWindow");
  if (GetACP() == 932) {
    EXPECT_EQ(windows.windowTitle(window.id()), "\x95\x5C\x8E\xA6");
  }
  // A code page without these two characters turns each into a question mark, so the title is
  // expected to be lost there.
  EXPECT_EQ(WideName(windows.windowTitle(window.id())),
            GetACP() == 932 || GetACP() == CP_UTF8 ? L"\u8868\u793A" : L"??");
  EXPECT_TRUE(windows.isVisible(window.id()));
  EXPECT_FALSE(windows.isMinimised(window.id()));
  EXPECT_FALSE(windows.isTaskbar(window.id()));
  EXPECT_TRUE(windows.isOwnWindow(window.id()));
  EXPECT_EQ(windows.processId(window.id()), int(GetCurrentProcessId()));
}

TEST(WinWindowSystem, TheStackingOrderWalksDownFromTheTop) {
  TestWindow lower;
  // Created second and brought to the foreground, which should put it above the first.
  TestWindow upper;
  WinWindowSystem windows;
  const std::vector<WindowId> all = windows.topLevelWindows();
  const auto upperAt = std::ranges::find(all, upper.id());
  const auto lowerAt = std::ranges::find(all, lower.id());
  ASSERT_NE(upperAt, all.end());
  ASSERT_NE(lowerAt, all.end());
  // The list runs from the top down, so a smaller position means nearer to the viewer.
  EXPECT_LT(upperAt, lowerAt);
  // Windows of other programs may lie between the two, so the walk goes on until it meets the
  // lower one or 0, the end of the order.
  WindowId below = upper.id();
  while (below != 0 && below != lower.id()) below = windows.nextWindowBelow(below);
  EXPECT_EQ(below, lower.id());
}

TEST(WinWindowSystem, ForegroundMinimisedAndGoneWindowsAreTold) {
  TestWindow window;
  WinWindowSystem windows;
  EXPECT_TRUE(windows.bringToFront(window.id()));
  EXPECT_EQ(windows.foregroundWindow(), window.id());
  ShowWindow(window.handle(), SW_MINIMIZE);
  EXPECT_TRUE(windows.isMinimised(window.id()));
  // Bringing a minimised window to the front has to restore it too, which the next check confirms.
  EXPECT_TRUE(windows.bringToFront(window.id())) << "restored on the way";
  EXPECT_FALSE(windows.isMinimised(window.id()));
  WindowId gone = 0;
  {
    TestWindow shortLived;
    // The identifier is kept past the window's end to ask about a window that no longer exists.
    // The questions must then answer with nothing or false.
    gone = shortLived.id();
  }
  EXPECT_EQ(windows.windowRect(gone), std::nullopt);
  EXPECT_EQ(windows.clientRect(gone), std::nullopt);
  EXPECT_FALSE(windows.requestForeground(gone));
}

TEST(WinWindowSystem, ThePrimaryScreenStartsAtTheOrigin) {
  WinWindowSystem windows;
  const Rect screen = windows.primaryScreen();
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.top, 0);
  // Compared with the system's own figure, since the size differs from machine to machine.
  EXPECT_EQ(screen.width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GT(screen.height(), 0);
}

}  // namespace
}  // namespace morvane
