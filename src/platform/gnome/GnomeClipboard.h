#pragma once

#include <QObject>

#include "platform/Clipboard.h"
#include "platform/gnome/ShellExtension.h"

namespace morvane {

// The clipboard as the shell's own selection has it, watched and read through our extension:
// every change is reported without our having the focus.
class GnomeClipboard final : public QObject, public Clipboard {
 public:
  // Throws std::runtime_error when the extension does not answer.
  explicit GnomeClipboard(ShellExtension& shell);

  void setChangeHandler(ChangeHandler handler) override { handler_ = std::move(handler); }
  bool hasImage() override;
  // Pictures up to kMaxSide x kMaxSide pixels; larger or undecodable ones give nothing, and so
  // does an owner that does not send its data within kSendTimeoutMs.
  std::optional<ClipboardImage> image() override;

  static constexpr int kMaxSide = 16384;
  static constexpr int kSendTimeoutMs = 3000;

 private:
  ShellExtension& shell_;
  ChangeHandler handler_;
};

}  // namespace morvane
