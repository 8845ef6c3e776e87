#pragma once

#include <exception>
#include <thread>
#include <utility>

#include "platform/ScreenPixels.h"

namespace morvane {

// Pixels that a thread of the copy's own reads into the target while the program goes on, so
// that neither the main thread nor the capture worker waits for the compositor's writer, nor
// the writer for them.
class PixelsFromThread final : public ArrivingPixels {
 public:
  // Runs `copy` on the new thread: its answer, or what it throws, is what wait() gives.
  template <class Copy>
  explicit PixelsFromThread(Copy copy)
      : thread_([this, copy = std::move(copy)]() mutable {
          try {
            complete_ = copy();
          } catch (...) {
            error_ = std::current_exception();
          }
        }) {}
  ~PixelsFromThread() override {
    if (thread_.joinable()) thread_.join();
  }

  bool wait() override {
    thread_.join();
    if (error_) std::rethrow_exception(error_);
    return complete_;
  }

 private:
  std::exception_ptr error_;
  bool complete_ = false;
  std::thread thread_;  // last, so that it starts once everything it uses is made
};

}  // namespace morvane
