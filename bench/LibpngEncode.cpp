// libpng's default encoder at a given zlib level, the reference the PNG writer is timed
// against as a whole process:  bench_libpng <level> <in.ppm> <out.png>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "BenchImages.h"
#include "ReferenceEncoders.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bench_libpng <level> <in.ppm> <out.png>\n";
    return 2;
  }
  try {
    using namespace morvane::bench;
    EncodeWithLibpng(ReadPpm(argv[2]), std::atoi(argv[1]), argv[3]);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
