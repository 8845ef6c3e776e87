#pragma once

#include <string>

namespace morvane {

// Starting documents and programs, detached from us and never through a shell.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document, a folder or a web address with the desktop's preferred program.
  virtual bool openDocument(const std::string& target) = 0;
  // Runs a command line split into words as a shell would, without expansion.
  virtual bool launchCommand(const std::string& commandLine) = 0;
};

}  // namespace morvane
