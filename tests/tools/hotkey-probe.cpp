// Holds global hot keys with the real X11 service and reports what happens, one line each:
//   hotkey-probe [--check] ID=VALUE...   e.g. hotkey-probe 18801=0x607B
// prints "grabbed ID" or "refused ID" per argument, then "ready", then "pressed ID" per press
// until it is killed. With --check it ends after "ready", giving its keys back.
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "capture/HookHotKey.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11RawInput.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  morvane::X11Display display;
  morvane::X11RawInput rawInput(display);
  morvane::X11HotKeys keys(display, rawInput);
  morvane::THookHotKey hotKey(keys, [](const std::exception& error) { say(error.what()); });
  hotKey.Activate = false;
  hotKey.OnHotKey = [](morvane::THookHotKey&, int index) {
    say("pressed " + std::to_string(index));
  };

  const bool checkOnly = argc > 1 && std::string(argv[1]) == "--check";
  for (int i = checkOnly ? 2 : 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto equals = argument.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "usage: hotkey-probe ID=VALUE...\n");
      return 2;
    }
    const int id = std::stoi(argument.substr(0, equals));
    const auto value =
        static_cast<morvane::TShortCut>(std::stoul(argument.substr(equals + 1), nullptr, 0));
    say((hotKey.RegisterKey(id, value) ? "grabbed " : "refused ") + std::to_string(id));
  }
  say("ready");
  if (checkOnly) return 0;

  display.dispatchEventsInQtLoop();
  return app.exec();
}
