#pragma once

#include "platform/Process.h"

namespace morvane {

// Priority classes of the whole process, and the folders the system keeps for the user.
class WinProcess final : public Process {
 public:
  bool setPriority(PriorityClass priority) override;
  std::string userName() override;
  std::string executablePath() override;
  std::string userConfigFolder() override;
  std::string userPicturesFolder() override;
};

}  // namespace morvane
