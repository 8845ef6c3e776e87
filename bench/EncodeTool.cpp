// Encodes a PPM picture with one of our writers, so the comparison script can time it as a
// whole process beside the reference encoders; "none" only reads the picture, which shows what
// reading costs on our side:
//   bench_encode jpeg <quality> | png <level> | bmp | psd | none  <in.ppm> <out>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "BenchImages.h"
#include "imaging/SaveCapture.h"

int main(int argc, char** argv) {
  using namespace morvane;
  const std::string format = argc > 1 ? argv[1] : "";
  const bool takesValue = format == "jpeg" || format == "png";
  if (argc != (takesValue ? 5 : 4)) {
    std::cerr << "usage: bench_encode jpeg <quality> | png <level> | bmp | psd | none  <in.ppm> "
                 "<out>\n";
    return 2;
  }
  SaveOptions options;
  options.graphicFileFormat = format == "jpeg"  ? kJpegFormat
                              : format == "png" ? kPngFormat
                              : format == "psd" ? kPsdFormat
                              : format == "bmp" ? kBmpFormat
                                                : -1;  // writes nothing
  if (format == "jpeg") options.jpeg.quality = std::atoi(argv[2]);
  if (format == "png") options.pngCompLevel = std::atoi(argv[2]);
  try {
    TBitmap image = bench::ReadPpm(argv[argc - 2]);
    SaveCapture(image, argv[argc - 1], options);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
