/*
 * Draws bounded integers from a Mersenne Twister that callers can reseed.
 */
#pragma once

#include <random>

#include "platform/Random.h"

namespace morvane {

class SystemRandom final : public Random {
 public:
  void seed(std::uint64_t value) override { engine_.seed(value); }
  int below(int bound) override {
    if (bound <= 0) return 0;
    // Both ends are included: bound 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace morvane
