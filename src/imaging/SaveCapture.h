#pragma once

#include <string>

#include "imaging/JpegWriter.h"
#include "imaging/TBitmap.h"

namespace morvane {

// Indices of the file formats the user picks from.
inline constexpr int kBmpFormat = 0;
inline constexpr int kJpegFormat = 1;
inline constexpr int kPngFormat = 2;
inline constexpr int kPsdFormat = 3;

// How a capture is saved, as the settings say at the moment of saving.
struct SaveOptions {
  int graphicFileFormat = kBmpFormat;  // any index but the four above writes nothing
  JpegOptions jpeg;
  int pngCompLevel = 9;
};

// Writes the capture to `fileName` with the writer of the chosen format. The name must not
// exist yet: an existing file is never replaced, and a name another program takes while the
// file is written raises NameTakenError (ImagingErrors.h), after which nothing of the capture is
// left on the disk. The PSD writer may convert `image` to
// bd24Bit.
void SaveCapture(TBitmap& image, const std::string& fileName, const SaveOptions& options);

}  // namespace morvane
