/*
 * Passes clipboard changes on to one assignable listener: setting it installs a handler on the
 * clipboard, whose calls run through clipboardChanged and the virtual ClipChanged to the listener,
 * and clearing it removes the handler.
 */
#include "capture/NkClipDetector.h"

namespace morvane {

TNkClipDetector::TNkClipDetector(Clipboard& clipboard, ErrorReport reportError)
    : clipboard_(clipboard), reportError_(std::move(reportError)) {}

TNkClipDetector::~TNkClipDetector() {
  // The installed handler holds `this`, so it must not outlive the detector.
  if (FWatching) clipboard_.setChangeHandler({});
}

void TNkClipDetector::SetOnClipChange(TNotifyEvent Value) {
  if (!Value) {
    if (!FWatching) return;
    clipboard_.setChangeHandler({});
    FWatching = false;
    FOnClipChange = nullptr;
    return;
  }
  // Stored before watching begins, so the announcement of the present contents reaches it.
  FOnClipChange = std::move(Value);
  // Swapping one listener for another keeps the handler and announces nothing, whatever
  // IgnoreFirst says.
  if (FWatching) return;
  clipboard_.setChangeHandler([this] { clipboardChanged(); });
  FWatching = true;
  if (!IgnoreFirst) clipboardChanged();
}

void TNkClipDetector::ClipChanged() {
  if (FOnClipChange) FOnClipChange(*this);
}

void TNkClipDetector::clipboardChanged() {
  try {
    ClipChanged();
  } catch (const std::exception& error) {
    if (reportError_) reportError_(error);
  }
}

}  // namespace morvane
