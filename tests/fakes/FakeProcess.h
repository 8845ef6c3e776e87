/*
 * Records priority changes instead of making them, and answers the user and path queries from
 * fields a test can overwrite beforehand.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Process.h"

namespace morvane {

class FakeProcess : public Process {
 public:
  std::vector<PriorityClass> priorities;  // every change asked for, in order
  std::string user = "tester";
  std::string executable = "/opt/morvane/morvane";
  std::string configFolder = "/home/tester/.config";
  std::string picturesFolder = "/home/tester/Pictures";

  bool setPriority(PriorityClass priority) override {
    priorities.push_back(priority);
    // Reports success for every class, so a caller never meets a refused change here.
    return true;
  }
  std::string userName() override { return user; }
  std::string executablePath() override { return executable; }
  std::string userConfigFolder() override { return configFolder; }
  std::string userPicturesFolder() override { return picturesFolder; }
};

}  // namespace morvane
