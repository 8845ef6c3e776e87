#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/CaptureKind.h"

namespace morvane {

// What the program was asked to do on its command line.
struct CommandLine {
  enum class Action { Run, Help, Version, Capture, Invalid };
  Action action = Action::Run;
  int slot = 0;         // Capture: the hot-key slot, 1 to 4
  std::string problem;  // Invalid: what is wrong, for the user
};

// `arguments` without the program's own name.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string_view UsageLine();
std::string_view HelpText();

// Carries out everything but a plain start (help, version, a capture asked of the running copy
// through `requestCapture`, a wrong command line), with no display needed; returns the exit code.
int RunCommand(const CommandLine& command, std::string_view version,
               const std::function<int(int slot)>& requestCapture);

// What hot key `slot` (1 to 4) captures, whether that hot key is switched on or not.
CaptureKind CaptureKindOfSlot(int slot);

}  // namespace morvane
