/*
 * Dispatches on the format index to one of four writers, handing over just the settings that
 * writer takes; an exception from a writer reaches the caller, and an unknown index touches no
 * file.
 */
#include "imaging/SaveCapture.h"

#include "imaging/BmpWriter.h"
#include "imaging/PngWriter.h"
#include "imaging/PsdWriter.h"

namespace morvane {

void SaveCapture(TBitmap& image, const std::string& fileName, const SaveOptions& options) {
  switch (options.graphicFileFormat) {
    case kBmpFormat:
      WriteBmp(image, fileName);
      break;
    case kJpegFormat:
      WriteJpeg(image, fileName, options.jpeg);
      break;
    case kPngFormat:
      WritePng(image, fileName, options.pngCompLevel);
      break;
    case kPsdFormat:
      WritePsd(image, fileName);
      break;
    default:
      break;
  }
}

}  // namespace morvane
