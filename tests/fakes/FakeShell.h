#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace morvane {

class FakeShell : public Shell {
 public:
  std::vector<std::string> opened;
  std::vector<std::string> launched;
  bool succeed = true;

  bool openDocument(const std::string& target) override {
    opened.push_back(target);
    return succeed;
  }
  bool launchCommand(const std::string& commandLine) override {
    launched.push_back(commandLine);
    return succeed;
  }
};

}  // namespace morvane
