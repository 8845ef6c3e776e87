/*
 * Keeps the reserved paths in one set under a mutex; testing and inserting happen under a single
 * lock, so two threads cannot both win a name.
 */
#include "app/NameReservations.h"

namespace morvane {

bool NameReservations::tryReserve(const std::string& path) {
  const std::lock_guard lock(mutex_);
  return names_.insert(path).second;
}

void NameReservations::release(const std::string& path) {
  const std::lock_guard lock(mutex_);
  names_.erase(path);
}

bool NameReservations::isReserved(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return names_.contains(path);
}

}  // namespace morvane
