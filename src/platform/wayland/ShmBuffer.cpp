/*
 * Keeps one memory file mapped here and shared with the compositor as a wl_buffer. A request for
 * the same shape returns the existing buffer; another shape releases it first, which ends the use
 * of earlier buffer and pixel pointers. If making the new one throws, the object is left empty and
 * the next request starts afresh.
 */
#include "platform/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace morvane {

ShmBuffer::~ShmBuffer() {
  release();
}

void ShmBuffer::release() {
  if (buffer_) wl_buffer_destroy(buffer_);
  if (memory_) munmap(memory_, size_);
  buffer_ = nullptr;
  memory_ = nullptr;
}

wl_buffer* ShmBuffer::get(std::uint32_t format, int width, int height, int stride) {
  if (buffer_ && format == format_ && width == width_ && height == height_ && stride == stride_) {
    return buffer_;
  }
  release();
  const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("morvane-screen", MFD_CLOEXEC);
  // A new memory file has length 0, and touching mapped pages beyond its end would raise SIGBUS.
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("no shared memory for the screen's pixels");
  }
  // The mapping must be shared for the compositor's writes to show up here.
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    throw std::runtime_error("no shared memory for the screen's pixels");
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(size));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  // The mapping and the descriptor sent to the compositor keep the memory alive without this one.
  close(fd);
  memory_ = memory;
  size_ = size;
  format_ = format;
  width_ = width;
  height_ = height;
  stride_ = stride;
  return buffer_;
}

}  // namespace morvane
