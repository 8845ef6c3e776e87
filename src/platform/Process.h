#pragma once

#include <string>

namespace morvane {

enum class PriorityClass { High, Normal, Idle };

// Facts about, and settings of, the running program.
class Process {
 public:
  virtual ~Process() = default;
  // False when the system refused the change.
  virtual bool setPriority(PriorityClass priority) = 0;
  // The login name of the user running the program; empty when unknown.
  virtual std::string userName() = 0;
  // Full path of the running executable.
  virtual std::string executablePath() = 0;
  // The user's folder for the settings of programs (~/.config on most desktops).
  virtual std::string userConfigFolder() = 0;
  // The user's pictures folder (~/Pictures unless the desktop names another).
  virtual std::string userPicturesFolder() = 0;
};

}  // namespace morvane
