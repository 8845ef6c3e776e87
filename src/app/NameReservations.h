#pragma once

#include <mutex>
#include <set>
#include <string>

namespace morvane {

// The file names of captures that are chosen but not yet on disk. A name stays reserved until
// its file stands under it (or its capture failed), so two captures in flight never pick the
// same name. Shared by the main thread, which picks names, and the capture worker.
class NameReservations {
 public:
  // False when the name is reserved already.
  bool tryReserve(const std::string& path);
  void release(const std::string& path);
  bool isReserved(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string> names_;
};

}  // namespace morvane
