// libpng at a given zlib level, the reference the PNG writer is timed against as a whole
// process: its default encoder, or with --sub the Sub filter on every row and zlib's default
// strategy (our file as plain streaming zlib writes it):
//   bench_libpng [--sub] <level> <in.ppm> <out.png>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "BenchImages.h"
#include "ReferenceEncoders.h"

int main(int argc, char** argv) {
  using namespace morvane::bench;
  const bool subOnly = argc > 1 && std::string(argv[1]) == "--sub";
  if (argc != (subOnly ? 5 : 4)) {
    std::cerr << "usage: bench_libpng [--sub] <level> <in.ppm> <out.png>\n";
    return 2;
  }
  try {
    EncodeWithLibpng(ReadPpm(argv[argc - 2]), std::atoi(argv[argc - 3]), argv[argc - 1],
                     subOnly ? LibpngFilters::SubOnly : LibpngFilters::OwnChoice);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
