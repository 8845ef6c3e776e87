#pragma once

#include <QMetaObject>
#include <QObject>

#include "platform/Clipboard.h"
#include "platform/x11/X11SelectionChanges.h"

namespace morvane {

// The desktop clipboard through Qt, which follows selection-owner changes for us. Our own
// connection counts the owner changes as well, so that each change is announced and read once
// however fast changes follow one another.
class QtClipboard final : public Clipboard {
 public:
  explicit QtClipboard(X11Display& display);
  ~QtClipboard() override;

  void setChangeHandler(ChangeHandler handler) override;
  bool hasImage() override;
  // Pictures up to kMaxSide x kMaxSide pixels; larger or undecodable ones give nothing.
  std::optional<ClipboardImage> image() override;

  static constexpr int kMaxSide = 16384;

 private:
  void announce();

  ChangeHandler handler_;
  QMetaObject::Connection connection_;
  QObject announcer_;  // the deferred announcement dies with us
  bool announcePending_ = false;
  X11SelectionChanges changes_;
  unsigned long handled_ = 0;  // changes up to this count are announced or read
};

}  // namespace morvane
