#pragma once

#include <cstdint>

namespace morvane {

class Random {
 public:
  virtual ~Random() = default;
  virtual void seed(std::uint64_t value) = 0;
  // A whole number from 0 to bound - 1; 0 when bound is 0 or less.
  virtual int below(int bound) = 0;
};

}  // namespace morvane
