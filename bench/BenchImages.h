#pragma once

#include <string>

#include "imaging/TBitmap.h"

namespace morvane::bench {

enum class ImageKind {
  Photo,  // smooth gradients under fine noise: little for deflate to find
  Ui,     // flat panels, frames and rows of small glyphs: long runs and repeats
};

// The same picture for the same arguments on every run and machine.
TBitmap MakeImage(ImageKind kind, int width, int height);

// Binary PPM (P6), the input both our encoders and the reference encoders read.
void WritePpm(const TBitmap& image, const std::string& fileName);
TBitmap ReadPpm(const std::string& fileName);

}  // namespace morvane::bench
