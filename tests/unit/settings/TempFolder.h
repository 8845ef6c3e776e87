/*
 * Gives a test its own folder on disk, with helpers to name, write, read and list the files in it.
 * The folder exists from construction to destruction, so paths taken from it are of use only while
 * the object lives.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "unit/UniqueTempFolder.h"

namespace morvane {

// A fresh folder, removed with everything in it when the test ends; it plays the folder of the
// executable.
class TempFolder {
 public:
  TempFolder() { path_ = CreateUniqueTempFolder("morvane-"); }
  // A copy would remove the same folder a second time, and while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // A test may have taken write access away, and without it the entries could not be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(path_);
  }

  std::string path(const std::string& name) const { return (path_ / name).string(); }
  std::string executable() const { return path("morvane"); }
  std::string iniFile() const { return path("morvane.ini"); }

  // Replaces a file that exists already. The temporary stream closes at the end of the statement,
  // so the bytes can be read back at once.
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      found.insert(entry.path().filename().string());
    }
    return found;
  }
  const std::filesystem::path& folder() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace morvane
