/*
 * Checks how sway's JSON layout tree becomes a flat list of windows and outputs. One sample tree
 * serves most tests: its focus lists give the order of the windows, its rectangles their frames
 * and client areas, and its focused window the primary output. A minimal tree and two malformed
 * answers cover the remaining cases.
 */
#include "platform/sway/SwayTree.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace morvane {
namespace {

// Two outputs side by side; the right one's workspace holds a tiled terminal and a floating
// editor (focused), the left one a tiled browser; a window put away in the scratchpad.
constexpr const char* kTree = R"({
  "id": 1, "type": "root", "name": "root", "focus": [3, 2, 90],
  "nodes": [
    {"id": 90, "type": "output", "name": "__i3", "focus": [91],
     "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080},
     "nodes": [{"id": 91, "type": "workspace", "name": "__i3_scratch", "focus": [92],
       "floating_nodes": [{"id": 92, "type": "floating_con", "name": "notes", "pid": 500,
         "app_id": "notes", "visible": false, "focused": false,
         "rect": {"x": 10, "y": 10, "width": 200, "height": 100},
         "window_rect": {"x": 0, "y": 0, "width": 200, "height": 100}}]}]},
    {"id": 2, "type": "output", "name": "HEADLESS-1", "focus": [20],
     "rect": {"x": 0, "y": 0, "width": 1280, "height": 720},
     "nodes": [{"id": 20, "type": "workspace", "name": "1", "focus": [21],
       "nodes": [{"id": 21, "type": "con", "name": "Browser", "pid": 100, "app_id": null,
         "window_properties": {"class": "Firefox"}, "visible": true, "focused": false,
         "rect": {"x": 0, "y": 0, "width": 1280, "height": 720},
         "window_rect": {"x": 2, "y": 25, "width": 1276, "height": 693}}]}]},
    {"id": 3, "type": "output", "name": "HEADLESS-2", "focus": [30],
     "rect": {"x": 1280, "y": 0, "width": 1920, "height": 1080},
     "nodes": [{"id": 30, "type": "workspace", "name": "2", "focus": [32, 31],
       "nodes": [{"id": 31, "type": "con", "name": "Terminal", "pid": 200, "app_id": "foot",
         "visible": true, "focused": false,
         "rect": {"x": 1280, "y": 0, "width": 1920, "height": 1080},
         "window_rect": {"x": 2, "y": 25, "width": 1916, "height": 1053}}],
       "floating_nodes": [{"id": 32, "type": "floating_con", "name": "Editor", "pid": 300,
         "app_id": "editor", "visible": true, "focused": true,
         "rect": {"x": 1400, "y": 125, "width": 640, "height": 455},
         "deco_rect": {"x": 1400, "y": 100, "width": 640, "height": 25},
         "window_rect": {"x": 2, "y": 0, "width": 636, "height": 453}}]}]}
  ]})";

// The order comes from following each node's focus list from the root, not from the order of the
// nodes: output 3 comes first and its workspace lists 32 before 31, then output 2 gives 21, and
// the scratchpad gives 92.
TEST(SwayTree, WindowsComeMostRecentlyFocusedFirstWithTheirRectangles) {
  const SwayTree tree = ParseSwayTree(kTree);
  std::vector<std::uint64_t> order;
  for (const SwayWindow& window : tree.windows) order.push_back(window.id);
  EXPECT_EQ(order, (std::vector<std::uint64_t>{32, 31, 21, 92}));

  const SwayWindow* editor = tree.focused();
  // Stops the test here, since the lines below dereference the pointer.
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->id, 32u);
  EXPECT_EQ(editor->title, "Editor");
  EXPECT_EQ(editor->appId, "editor");
  EXPECT_EQ(editor->pid, 300);
  EXPECT_EQ(editor->output, "HEADLESS-2");
  // The frame joins deco_rect and rect: the top is the title bar's 100, the bottom 125 + 455 = 580
  // and the right edge 1400 + 640 = 2040.
  EXPECT_EQ(editor->frame, (Rect{1400, 100, 2040, 580}));  // title bar included
  // window_rect is relative to rect: the left edge is 1400 + 2 = 1402, the right 1402 + 636 = 2038
  // and the bottom 125 + 0 + 453 = 578.
  EXPECT_EQ(editor->client, (Rect{1402, 125, 2038, 578}));

  EXPECT_EQ(tree.find(21)->appId, "Firefox");  // an XWayland window's class
  EXPECT_TRUE(tree.find(92)->hidden);
  EXPECT_FALSE(tree.find(31)->hidden);
  EXPECT_EQ(tree.find(999), nullptr);
}

TEST(SwayTree, ThePrimaryOutputIsTheOneUnderTheFocusedWindowElseTheFirst) {
  const SwayTree tree = ParseSwayTree(kTree);
  ASSERT_EQ(tree.outputs.size(), 2u);  // the scratchpad is no output
  EXPECT_EQ(tree.primaryOutput()->name, "HEADLESS-2");
  // Rect holds edges, not a size, so the right edge is 1280 + 1920 = 3200.
  EXPECT_EQ(tree.primaryOutput()->rect, (Rect{1280, 0, 3200, 1080}));

  // This tree has neither a focus list nor a window, so parsing must do without both and the first
  // output is chosen.
  const SwayTree empty = ParseSwayTree(
      R"({"id":1,"type":"root","nodes":[{"id":2,"type":"output","name":"HEADLESS-1",
          "rect":{"x":0,"y":0,"width":800,"height":600},"nodes":[]}]})");
  EXPECT_EQ(empty.focused(), nullptr);
  EXPECT_EQ(empty.primaryOutput()->name, "HEADLESS-1");
}

// The second text is valid JSON, but an array instead of an object. Both failures reach the caller
// as the same exception type.
TEST(SwayTree, AnswerThatIsNoTreeIsRefused) {
  EXPECT_THROW(ParseSwayTree("not json"), std::runtime_error);
  EXPECT_THROW(ParseSwayTree("[1, 2]"), std::runtime_error);
}

}  // namespace
}  // namespace morvane
