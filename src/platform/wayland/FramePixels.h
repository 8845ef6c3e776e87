#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// A frame the compositor copied into shared memory: rows in the output's own buffer, which a
// rotated or flipped output (its wl_output transform) holds turned against what it shows, and a
// scaled output holds finer than the layout.
struct FramePixels {
  const std::uint8_t* pixels = nullptr;
  std::uint32_t format = 0;  // a wl_shm format CanConvertShmFormat accepts
  int width = 0;
  int height = 0;
  int stride = 0;
  bool yInverted = false;
  std::uint32_t transform = 0;  // a wl_output_transform value
  int shownWidth = 0;           // what the frame shows, in layout units
  int shownHeight = 0;
};

// Whether the frame's rows hold `width` pixels of its format, its transform is known and it shows
// something.
bool IsReadableFrame(const FramePixels& frame);

// Where the pixel at (x, y) of a picture `width` x `height` as the output shows it lies in the
// output's buffer for `transform`, in the same units.
Point BufferPointOf(std::uint32_t transform, int x, int y, int width, int height);

// Copies the part of what the frame shows that starts at `from` into `target`, turned as the
// output shows it and a finer buffer sampled down to layout units. The frame must be readable and
// the part inside what it shows.
void CopyFramePixels(const FramePixels& frame, Point from, const Bgr24View& target);

}  // namespace morvane
