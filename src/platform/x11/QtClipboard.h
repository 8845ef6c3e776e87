#pragma once

#include <QMetaObject>

#include "platform/Clipboard.h"

namespace morvane {

// The desktop clipboard through Qt, which follows selection-owner changes for us.
class QtClipboard final : public Clipboard {
 public:
  QtClipboard();
  ~QtClipboard() override;

  void setChangeHandler(ChangeHandler handler) override;
  bool hasImage() override;
  std::optional<ClipboardImage> image() override;

 private:
  ChangeHandler handler_;
  QMetaObject::Connection connection_;
};

}  // namespace morvane
