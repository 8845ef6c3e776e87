// Writes one of the benchmark pictures as PPM:  bench_make_image photo|ui <width> <height> <out>
#include <cstdlib>
#include <iostream>
#include <string>

#include "BenchImages.h"

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  if (argc != 5 || (kind != "photo" && kind != "ui")) {
    std::cerr << "usage: bench_make_image photo|ui <width> <height> <out.ppm>\n";
    return 2;
  }
  using namespace morvane::bench;
  WritePpm(MakeImage(kind == "photo" ? ImageKind::Photo : ImageKind::Ui, std::atoi(argv[2]),
                     std::atoi(argv[3])),
           argv[4]);
  return 0;
}
