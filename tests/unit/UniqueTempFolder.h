#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace morvane {

// Creates a new, empty folder under the system's temporary folder, named `prefix` and a random
// number, that only its owner may use; on any system the tests run on.
inline std::filesystem::path CreateUniqueTempFolder(std::string_view prefix) {
  namespace fs = std::filesystem;
  std::random_device random;
  for (;;) {
    const fs::path folder =
        fs::temp_directory_path() / (std::string(prefix) + std::to_string(random()));
    if (fs::create_directory(folder)) {
      fs::permissions(folder, fs::perms::owner_all);
      return folder;
    }
  }
}

}  // namespace morvane
