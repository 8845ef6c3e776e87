#pragma once

#include <exception>
#include <functional>

#include "platform/Clipboard.h"

namespace morvane {

// Tells its owner each time the contents of the desktop clipboard change. Assigning
// `OnClipChange` starts the watching, clearing it (or destroying the detector) ends it.
class TNkClipDetector {
 public:
  using TNotifyEvent = std::function<void(TNkClipDetector& Sender)>;
  using ErrorReport = std::function<void(const std::exception&)>;

  // `reportError` receives what `OnClipChange` throws, so one failed change leaves the next
  // working.
  TNkClipDetector(Clipboard& clipboard, ErrorReport reportError);
  virtual ~TNkClipDetector();
  TNkClipDetector(const TNkClipDetector&) = delete;
  TNkClipDetector& operator=(const TNkClipDetector&) = delete;

  // Whether the contents present when watching begins go unannounced; when false they are
  // announced once, as watching begins.
  bool IgnoreFirst = true;

  const TNotifyEvent& OnClipChange() const { return FOnClipChange; }
  void SetOnClipChange(TNotifyEvent Value);

  // Fires `OnClipChange` with this detector as the sender.
  virtual void ClipChanged();

  bool watching() const { return FWatching; }

 private:
  void clipboardChanged();

  Clipboard& clipboard_;
  ErrorReport reportError_;
  TNotifyEvent FOnClipChange;
  bool FWatching = false;
};

}  // namespace morvane
