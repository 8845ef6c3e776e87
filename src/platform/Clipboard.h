#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace morvane {

// A clipboard picture as 24-bit blue-green-red pixels, top row first, rows packed.
struct ClipboardImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;
};

class Clipboard {
 public:
  using ChangeHandler = std::function<void()>;
  virtual ~Clipboard() = default;

  // Called on the main thread after every change of the clipboard's contents by another program;
  // an empty handler stops watching.
  virtual void setChangeHandler(ChangeHandler handler) = 0;
  virtual bool hasImage() = 0;
  // The picture on the clipboard; empty when there is none or it cannot be read.
  virtual std::optional<ClipboardImage> image() = 0;
};

}  // namespace morvane
