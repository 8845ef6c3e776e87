#pragma once

#include "platform/Process.h"

namespace morvane {

// Process facts and nice values, set on every thread of the process. An unprivileged process may
// lower its priority but never raise it again, so it goes idle only when it is allowed to come
// back to normal for a capture.
class PosixProcess final : public Process {
 public:
  bool setPriority(PriorityClass priority) override;
  std::string userName() override;
  std::string executablePath() override;
  std::string userConfigFolder() override;
  std::string userPicturesFolder() override;
};

}  // namespace morvane
