/*
 * Opens and launches nothing: each request is recorded in order, even when succeed is false and
 * the caller is told that it failed.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace morvane {

class FakeShell : public Shell {
 public:
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> launched;
  bool succeed = true;

  bool openDocument(const std::string& target) override {
    opened.push_back(target);
    return succeed;
  }
  bool launchProgram(const std::vector<std::string>& words) override {
    launched.push_back(words);
    return succeed;
  }
};

}  // namespace morvane
