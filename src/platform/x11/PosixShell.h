#pragma once

#include "platform/Shell.h"

namespace morvane {

// Starts programs directly (never through a shell) in a session of their own, so they outlive
// us; a thread of ours collects each one's exit so none is left as a zombie. Documents, folders
// and web addresses go to the desktop's opener, xdg-open.
class PosixShell final : public Shell {
 public:
  bool openDocument(const std::string& target) override;
  bool launchProgram(const std::vector<std::string>& words) override;
};

}  // namespace morvane
