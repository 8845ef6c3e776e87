#pragma once

#include "platform/Clipboard.h"

namespace morvane {

class FakeClipboard : public Clipboard {
 public:
  std::optional<ClipboardImage> content;
  ChangeHandler onChange;
  bool readable = true;  // false: a picture is offered but cannot be decoded

  void setChangeHandler(ChangeHandler handler) override { onChange = std::move(handler); }
  bool hasImage() override { return content.has_value(); }
  std::optional<ClipboardImage> image() override { return readable ? content : std::nullopt; }

  // Simulates another program placing `picture` (or text, when empty) on the clipboard.
  void put(std::optional<ClipboardImage> picture) {
    content = std::move(picture);
    if (onChange) onChange();
  }
};

}  // namespace morvane
