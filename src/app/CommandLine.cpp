/*
 * Turns the program's arguments into a CommandLine value and then carries that value out.
 * ParseCommandLine prints nothing: a mistake comes back as an Invalid action whose text RunCommand
 * later writes to stderr with the usage line. A capture is handed to the `requestCapture`
 * callback, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

#include <cstdio>

#include "app/ApplicationTitle.h"

namespace morvane {
namespace {

// Bounds the digit test in captureOf only; the messages and the help text spell out 4 themselves
// and must change with it.
constexpr int kSlots = 4;

CommandLine invalid(std::string problem) {
  return {CommandLine::Action::Invalid, 0, std::move(problem)};
}

CommandLine captureOf(std::string_view slotText) {
  // Exactly one character is accepted, so "", "01" and "10" are refused. The upper bound is '1' +
  // 4 = '5', exclusive, so "4" is the last valid slot.
  if (slotText.size() == 1 && slotText[0] >= '1' && slotText[0] < '1' + kSlots) {
    return {CommandLine::Action::Capture, slotText[0] - '0', {}};
  }
  return invalid("--capture takes a hot-key slot from 1 to 4, not '" + std::string(slotText) + "'");
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return {};
  const std::string_view first = arguments[0];
  const bool known = first == "--help" || first == "-h" || first == "--version" ||
                     first == "--capture" || first.starts_with("--capture=");
  if (!known) return invalid("unknown argument '" + std::string(first) + "'");
  // The count includes the option itself: "--capture 2" is two words, "--capture=2" one. That
  // makes arguments[expected] the first surplus word, so "--help x" complains about x.
  const std::size_t expected = first == "--capture" ? 2 : 1;
  if (first == "--capture" && arguments.size() < 2)
    return invalid("--capture needs a hot-key slot");
  if (arguments.size() > expected) {
    return invalid("unexpected argument '" + std::string(arguments[expected]) + "'");
  }
  if (first == "--help" || first == "-h") return {CommandLine::Action::Help, 0, {}};
  if (first == "--version") return {CommandLine::Action::Version, 0, {}};
  if (first == "--capture") return captureOf(arguments[1]);
  // "--capture=3" passes on "3"; "--capture=" passes on an empty text, which captureOf refuses.
  return captureOf(first.substr(first.find('=') + 1));
}

std::string_view UsageLine() {
  return "usage: morvane [--help | --version | --capture SLOT]";
}

std::string_view HelpText() {
  return "usage: morvane [--help | --version | --capture SLOT]\n"
         "\n"
         "Morvane stays in the notification area and captures the screen, the foreground window\n"
         "or its client area into image files when a global hot key is pressed.\n"
         "\n"
         "With no argument it starts, unless it already runs with the same settings file on this\n"
         "display; then the running one says so and this start ends.\n"
         "\n"
         "  --help          print this help and exit\n"
         "  --version       print the version and exit\n"
         "  --capture SLOT  ask the running Morvane (same settings file, this display) to capture\n"
         "                  what hot key SLOT (1 to 4) captures, switched on or not; exits 0 once\n"
         "                  the file is written and prints its path\n";
}

CaptureKind CaptureKindOfSlot(int slot) {
  // Slots count from 1, so slot 1 gives ckStandard itself. The range is not checked here; the
  // caller must pass 1 to 4.
  return static_cast<CaptureKind>(ckStandard + slot - 1);
}

}  // namespace morvane

namespace morvane {

int RunCommand(const CommandLine& command, std::string_view version,
               const std::function<int(int slot)>& requestCapture) {
  switch (command.action) {
    case CommandLine::Action::Help:
      // fputs needs a terminated string, which holds because HelpText views a whole literal. The
      // version may be any view, so it is printed by its length.
      std::fputs(HelpText().data(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("morvane %.*s\n%s\n", int(version.size()), version.data(), kNoticeLine);
      return 0;
    case CommandLine::Action::Capture:
      return requestCapture(command.slot);
    case CommandLine::Action::Invalid:
      std::fprintf(stderr, "morvane: %s\n%s\n", command.problem.c_str(), UsageLine().data());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace morvane
