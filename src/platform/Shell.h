#pragma once

#include <string>
#include <vector>

namespace morvane {

// Starting documents and programs, detached from us and never through a shell.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document, a folder or a web address with the desktop's preferred program.
  virtual bool openDocument(const std::string& target) = 0;
  // Runs the program named by the first word with the other words as its arguments, each passed
  // exactly as it stands. False when it could not be started.
  virtual bool launchProgram(const std::vector<std::string>& words) = 0;
};

}  // namespace morvane
