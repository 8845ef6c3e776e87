/*
 * Pairs activations by time; one that comes too late opens a new pair.
 */
#include "app/TrayActivations.h"

namespace morvane {

bool TrayActivations::activated(std::int64_t nowMs) {
  if (first_ && nowMs - *first_ < doubleClickMs_) {
    first_.reset();
    return true;
  }
  first_ = nowMs;
  return false;
}

}  // namespace morvane
