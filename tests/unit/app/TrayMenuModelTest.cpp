/*
 * Checks the state of the tray menu model without a real menu: which entries are visible, enabled
 * or checked at the start, and how the mode entries change. Each test builds its own model, so no
 * state carries over.
 */
#include "app/TrayMenuModel.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

int visibleCount(const TrayMenuModel& model) {
  int count = 0;
  for (const auto& item : model.items()) count += item.visible ? 1 : 0;
  return count;
}

TEST(TrayMenuModel, StartsWithTenVisibleEntriesAndUndoDisabled) {
  TrayMenuModel model;
  ASSERT_EQ(model.items().size(), 15u);
  EXPECT_EQ(visibleCount(model), 10);
  EXPECT_FALSE(model.item("CapUnDo").enabled);
  EXPECT_TRUE(model.item("BitmapMode").checked);
  EXPECT_EQ(model.item("Exit1").caption, "閉じる(&X)");
}

TEST(TrayMenuModel, ShowModesMenuTogglesTheFourModesAndTheirSeparator) {
  TrayMenuModel model;
  model.ShowModesMenu(true);
  // The four modes and their separator add five entries to the ten shown at the start.
  EXPECT_EQ(visibleCount(model), 15);
  model.ShowModesMenu(false);
  EXPECT_EQ(visibleCount(model), 10);
  EXPECT_FALSE(model.item("ModesLine").visible);
}

TEST(TrayMenuModel, CheckingAModeClearsTheOtherModesOnly) {
  TrayMenuModel model;
  model.UpdateModesMenu(2);
  for (auto name : TrayMenuModel::modeItemNames()) {
    // Index 2 selects PNGMode, so the initially checked BitmapMode must lose its mark.
    EXPECT_EQ(model.item(name).checked, name == "PNGMode") << name;
  }
  EXPECT_EQ(model.item("PNGMode").tag, 2);
  model.UpdateModesMenu(-1);  // no item selected: nothing changes
  // An index beyond the four modes is ignored just like -1, leaving PNGMode checked.
  model.UpdateModesMenu(7);
  EXPECT_TRUE(model.item("PNGMode").checked);
}

}  // namespace
}  // namespace morvane
