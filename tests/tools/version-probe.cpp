// Prints what the version box shows for a program file:
//
//   version-probe FILE NAME     e.g. version-probe /usr/bin/morvane '\FileVersion'
#include <cstdio>

#include "app/VersionInfo.h"
#include "platform/x11/ElfFileVersions.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: version-probe FILE NAME\n");
    return 2;
  }
  morvane::ElfFileVersions versions;
  std::printf("%s\n", morvane::GetVersionInfo(versions, argv[1], argv[2]).c_str());
  return 0;
}
