#include "ui/WorkBeforeExit.h"

#include <cstdlib>
#include <utility>

namespace morvane {
namespace {

// Made before main, so it is still there when the handler registered later runs.
std::function<void()> gWork;

void runWork() {
  if (auto work = std::exchange(gWork, nullptr)) work();
}

}  // namespace

WorkBeforeExit::WorkBeforeExit(std::function<void()> work) {
  static const bool registered = std::atexit(runWork) == 0;
  static_cast<void>(registered);
  gWork = std::move(work);
}

WorkBeforeExit::~WorkBeforeExit() {
  gWork = nullptr;
}

}  // namespace morvane
