#pragma once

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

// What hot key `slot` (1 to 4) captures, whether that hot key is switched on or not.
CaptureKind CaptureKindOfSlot(int slot);

}  // namespace morvane
