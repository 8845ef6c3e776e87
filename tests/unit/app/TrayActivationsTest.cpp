/*
 * Sends lists of activation times to TrayActivations and compares which activations complete a
 * double-click.
 */
#include "app/TrayActivations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvane {
namespace {

TEST(TrayActivations, TwoActivationsWithinTheIntervalAreOneDoubleClick) {
  struct Case {
    const char* name;
    // The gap must be shorter than the interval: 1000 and 1400 are 400 apart and do not pair. A
    // late click starts a new pair, so in 1000, 1500, 1600 the last two match.
    std::vector<std::int64_t> times;  // milliseconds, interval 400
    std::vector<bool> doubleClicks;   // what each activation completes
  } cases[] = {
      {"one click", {1000}, {false}},
      {"quick pair", {1000, 1150}, {false, true}},
      {"pair as slow as the interval", {1000, 1400}, {false, false}},
      {"slow pair, then a quick one", {1000, 1500, 1600}, {false, false, true}},
      {"triple click: the third begins a new pair", {1000, 1100, 1200}, {false, true, false}},
      {"four quick clicks: two double-clicks", {1000, 1100, 1200, 1300}, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, since it remembers the previous activation.
    TrayActivations activations(400);
    std::vector<bool> got;
    for (const std::int64_t time : c.times) got.push_back(activations.activated(time));
    EXPECT_EQ(c.doubleClicks, got);
  }
}

}  // namespace
}  // namespace morvane
