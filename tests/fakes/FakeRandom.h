/*
 * Hands out queued answers from the front; the seed is stored but does not influence them.
 */
#pragma once

#include <cstdint>
#include <deque>

#include "platform/Random.h"

namespace morvane {

// Answers from a script, then 0.
class FakeRandom : public Random {
 public:
  std::deque<int> answers;
  std::uint64_t seeded = 0;

  void seed(std::uint64_t value) override { seeded = value; }
  int below(int bound) override {
    if (bound <= 0 || answers.empty()) return 0;
    const int answer = answers.front();
    answers.pop_front();
    // Brings a scripted answer below the bound: 7 with bound 5 gives 2.
    return answer % bound;
  }
};

}  // namespace morvane
