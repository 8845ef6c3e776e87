/*
 * Tests when TNkClipDetector announces clipboard changes, using FakeClipboard in place of the
 * system clipboard. Assigning a handler starts the watching and clearing it, or destroying the
 * detector, ends it; the fake's onChange shows which state applies. IgnoreFirst decides whether
 * the contents present at the start are announced. Handler calls and error texts go into one
 * shared list, so the tests can compare their order.
 */
#include "capture/NkClipDetector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/FakeClipboard.h"

namespace morvane {
namespace {

const ClipboardImage kPicture{1, 1, {0, 0, 0}};

class NkClipDetectorTest : public testing::Test {
 protected:
  // The name is captured by value because the handler outlives this call. The detector is looked
  // up only when the event arrives.
  TNkClipDetector::TNotifyEvent recordAs(std::string name) {
    return [this, name](TNkClipDetector& sender) {
      EXPECT_EQ(&sender, detector.get());
      events.push_back(name);
    };
  }

  FakeClipboard clipboard;
  std::vector<std::string> events;
  // Held by pointer so that a test can destroy the detector early while the clipboard and the
  // event list live on.
  std::unique_ptr<TNkClipDetector> detector = std::make_unique<TNkClipDetector>(
      clipboard, [this](const std::exception& error) { events.push_back(error.what()); });
};

TEST_F(NkClipDetectorTest, ContentsPresentAtStartAreIgnoredAndEachLaterChangeFiresOnce) {
  // Sets the content directly, without the notification that put sends, so it counts as already
  // present.
  clipboard.content = kPicture;
  detector->SetOnClipChange(recordAs("change"));
  EXPECT_TRUE(events.empty());
  clipboard.put(kPicture);
  // A clipboard without a picture counts as a change too.
  clipboard.put(std::nullopt);
  EXPECT_EQ(events, (std::vector<std::string>{"change", "change"}));
}

TEST_F(NkClipDetectorTest, WithoutIgnoreFirstThePresentContentsAreAnnouncedOnce) {
  detector->IgnoreFirst = false;
  detector->SetOnClipChange(recordAs("change"));
  // The announcement happens inside SetOnClipChange, before anything is put on the clipboard.
  EXPECT_EQ(events, std::vector<std::string>{"change"});
  // Assigning another handler while watching only swaps it; nothing is announced again.
  detector->SetOnClipChange(recordAs("second"));
  clipboard.put(kPicture);
  EXPECT_EQ(events, (std::vector<std::string>{"change", "second"}));
}

TEST_F(NkClipDetectorTest, ClearingTheEventOrDestroyingTheDetectorEndsTheWatching) {
  detector->SetOnClipChange({});  // not watching: nothing happens
  EXPECT_FALSE(clipboard.onChange);
  detector->SetOnClipChange(recordAs("change"));
  EXPECT_TRUE(clipboard.onChange);
  detector->SetOnClipChange({});
  EXPECT_FALSE(clipboard.onChange);
  EXPECT_FALSE(detector->OnClipChange());
  clipboard.put(kPicture);
  EXPECT_TRUE(events.empty());

  // Watching again is a new start: the first-contents rule applies again.
  detector->IgnoreFirst = false;
  detector->SetOnClipChange(recordAs("again"));
  EXPECT_EQ(events, std::vector<std::string>{"again"});
  detector.reset();
  EXPECT_FALSE(clipboard.onChange);
}

TEST_F(NkClipDetectorTest, AFailingHandlerIsReportedAndTheNextChangeStillArrives) {
  int calls = 0;
  detector->SetOnClipChange([&](TNkClipDetector&) {
    // The exception is passed to the error callback, which adds its text to the list, and the
    // watching goes on.
    if (++calls == 1) throw std::runtime_error("disk full");
    events.push_back("saved");
  });
  clipboard.put(kPicture);
  clipboard.put(kPicture);
  EXPECT_EQ(events, (std::vector<std::string>{"disk full", "saved"}));
}

}  // namespace
}  // namespace morvane
