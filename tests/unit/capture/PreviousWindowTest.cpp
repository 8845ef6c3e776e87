/*
 * Tests finding the window the user worked in before and bringing a window to the front by its
 * title, on FakeWindowSystem with a list of made-up windows. PreviousWindowTitle takes the first
 * suitable entry of that list. ActivateApp picks a match, requests the foreground and then waits,
 * running an event callback in turns. The callback moves a fake clock forward, so the time limit
 * passes without real waiting.
 */
#include "capture/PreviousWindow.h"

#include <gtest/gtest.h>

#include "fakes/FakeClock.h"
#include "fakes/FakeWindowSystem.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using W = FakeWindowSystem::Window;

// Leaves the other fields at their defaults, so each test sets only the flags it is about.
W window(WindowId id, std::string title) {
  W w;
  w.id = id;
  w.title = std::move(title);
  return w;
}

TEST(PreviousWindowTitle, SkipsOurOwnHiddenWindowsAndPanels) {
  FakeWindowSystem windows;
  W dialog = window(1, "Settings");
  dialog.own = true;
  W hidden = window(2, "Hidden");
  hidden.visible = false;
  W panel = window(3, "panel");
  panel.taskbar = true;
  W minimised = window(5, "Minimised");
  minimised.minimised = true;
  // The order of the list matters: the first three entries are skipped for different reasons, and
  // Editor wins over the minimised window because it comes earlier.
  windows.windows = {dialog, hidden, panel, window(4, "Editor"), minimised};
  EXPECT_EQ(PreviousWindowTitle(windows), "Editor");

  windows.windows = {dialog, minimised, window(4, "Editor")};
  EXPECT_EQ(PreviousWindowTitle(windows), "Minimised");  // minimised windows count

  windows.windows = {dialog, hidden, panel};
  // With every window ruled out, the result is an empty title.
  EXPECT_EQ(PreviousWindowTitle(windows), "");
}

TEST(PreviousWindowTitle, CutsLongTitlesOnACharacterBoundary) {
  FakeWindowSystem windows;
  // The title is 254 bytes plus a character of three, 257 in all. The limit falls inside that
  // character, so the whole character is dropped.
  windows.windows = {window(1, std::string(254, 'a') + "\xE3\x81\x82")};
  EXPECT_EQ(PreviousWindowTitle(windows), std::string(254, 'a'));
}

class ActivateAppTest : public testing::Test {
 protected:
  // Each event turn advances the clock by 100 ms. Its result is false in the turn given by
  // endingAtTurn, which tells ActivateApp to stop; as the count is at least 1, the value 0 never
  // matches.
  bool activate(const std::string& title) {
    return ActivateApp(windows, title, "", 0, {clock, [this] {
                                                 clock.advance(100ms);
                                                 return ++eventTurns != endingAtTurn;
                                               }});
  }
  FakeWindowSystem windows;
  FakeClock clock;
  int eventTurns = 0;
  int endingAtTurn = 0;  // the turn in which the program begins to end; 0: never
};

TEST_F(ActivateAppTest, WholeTitleIgnoringCaseComesBeforeThePrefix) {
  struct Case {
    std::string searched;
    // "Editor" matches window 3 as a whole title regardless of case, although window 2 comes
    // earlier and begins with the same text. Prefixes are tried only after that.
    WindowId expected;  // 0: nothing is activated
  } cases[] = {
      {"Editor", 3},                   // whole title, though hidden and below a prefix match
      {"EDITOR - notes", 2},           // whole title, another case
      {"Editor -", 2},                 // prefix, exact case
      {"editor -", 0},                 // a prefix never ignores case
      {"Editor - notes and more", 0},  // a shorter title never matches
      {"", 0},                         // nothing to match by: no window belongs to process 0
  };
  W hidden = window(3, "editor");
  hidden.visible = false;
  windows.windows = {window(1, "Terminal"), window(2, "Editor - Notes"), hidden};
  for (const auto& c : cases) {
    // Cleared for each case, so the list shows only the requests of that search.
    windows.requested.clear();
    EXPECT_EQ(activate(c.searched), c.expected != 0) << c.searched;
    EXPECT_EQ(windows.requested,
              c.expected ? std::vector<WindowId>{c.expected} : std::vector<WindowId>{})
        << c.searched;
  }
}

TEST_F(ActivateAppTest, WaitsForTheForegroundWhileHandlingEventsAndGivesUp) {
  windows.windows = {window(1, "Editor")};
  // The request is accepted but the window never comes to the front, which forces the full wait.
  windows.foregroundAfterRequest = false;
  EXPECT_FALSE(activate("Editor"));
  EXPECT_EQ(eventTurns, 20);  // 2 s in turns of 100 ms

  windows.foreground = 1;  // already in front
  eventTurns = 0;
  EXPECT_TRUE(activate("Editor"));
  EXPECT_EQ(eventTurns, 0);

  // Takes the window out of the foreground again; otherwise the call would succeed at once, as
  // just before, without needing a request.
  windows.foreground = 0;
  windows.acceptBringToFront = false;
  EXPECT_FALSE(activate("Editor"));
}

TEST_F(ActivateAppTest, AProgramEndingDuringTheWaitStopsItAtOnce) {
  windows.windows = {window(1, "Editor")};
  windows.foregroundAfterRequest = false;
  endingAtTurn = 3;
  EXPECT_FALSE(activate("Editor"));
  // The wait ends in the third turn, after 300 ms instead of the full 2 s.
  EXPECT_EQ(eventTurns, 3);
}

}  // namespace
}  // namespace morvane
