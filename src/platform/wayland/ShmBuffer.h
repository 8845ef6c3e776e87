#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>

namespace morvane {

// A buffer in shared memory the compositor writes into and we read. Kept between uses and made
// anew only when the size or format asked for changes.
class ShmBuffer {
 public:
  explicit ShmBuffer(wl_shm* shm) : shm_(shm) {}
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  // A buffer of this shape; throws std::runtime_error when the memory cannot be had.
  wl_buffer* get(std::uint32_t format, int width, int height, int stride);
  const std::uint8_t* pixels() const { return static_cast<const std::uint8_t*>(memory_); }

 private:
  void release();

  wl_shm* shm_;
  wl_buffer* buffer_ = nullptr;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  std::uint32_t format_ = 0;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

}  // namespace morvane
