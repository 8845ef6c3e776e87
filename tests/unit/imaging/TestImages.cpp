/*
 * Provides the temporary folder and the file reader that the imaging tests share. The folder lasts
 * as long as its TempFolder object and is deleted with everything in it, while ReadFileBytes
 * throws on a file it cannot open, so a missing file is never taken for an empty one.
 */
#include "TestImages.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "unit/UniqueTempFolder.h"

namespace morvane::test {

TempFolder::TempFolder() {
  path_ = CreateUniqueTempFolder("morvane-imaging-");
}

TempFolder::~TempFolder() {
  // The error_code overloads report failures without throwing, since an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // The iterator's order is unspecified, so sorting is what lets tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& fileName) {
  // Opening at the end makes tellg() give the file size, so the buffer is sized before the single
  // read from the start.
  std::ifstream in(fileName, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + fileName);
  std::vector<std::uint8_t> bytes(std::size_t(in.tellg()));
  in.seekg(0).read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + fileName);
  return bytes;
}

}  // namespace morvane::test
