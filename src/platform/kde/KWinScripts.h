#pragma once

#include <QString>

namespace morvane {

// Scripts run inside KWin, loaded over its D-Bus scripting interface. Each is known to KWin by a
// name; the file is written to our runtime folder, which KWin reads from.
class KWinScripts {
 public:
  // Loads `text` as the script `name`, in place of one loaded under that name before, and starts
  // it. Throws std::runtime_error with
  // the user's message when KWin does not take it.
  static void run(const QString& name, const QString& text);
  // Stops and forgets the script `name`, and removes its file.
  static void unload(const QString& name);
};

}  // namespace morvane
