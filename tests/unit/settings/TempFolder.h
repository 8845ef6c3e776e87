#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace morvane {

// A fresh folder, removed with everything in it when the test ends; it plays the folder of the
// executable.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(path_);
  }

  std::string path(const std::string& name) const { return (path_ / name).string(); }
  std::string executable() const { return path("morvane"); }
  std::string iniFile() const { return path("morvane.ini"); }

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
  // Gives the folder to another user, where the superuser may; for a test that runs as that user.
  void handTo(uid_t user) const {
    if (geteuid() == 0 && ::chown(path_.c_str(), user, user) != 0) {
      throw std::runtime_error("cannot hand the temporary folder over");
    }
  }

 private:
  std::filesystem::path path_;
};

}  // namespace morvane
