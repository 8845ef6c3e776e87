#pragma once

#include <span>
#include <string>

#include "platform/Shell.h"

namespace morvane {

// Documents, folders, web addresses and programs through the shell, which finds a program on the
// search path or by its registered name as the Run box does.
class WinShell final : public Shell {
 public:
  bool openDocument(const std::string& target) override;
  bool launchProgram(const std::vector<std::string>& words) override;
};

// The words as one command line from which a program's start-up code gets each word back exactly
// as it stands: blanks and quotes inside a word, and backslashes before a quote, survive.
std::wstring JoinArguments(std::span<const std::wstring> words);

}  // namespace morvane
