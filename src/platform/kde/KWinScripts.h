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

  // The name of this copy's script `role`. Each running copy has scripts of its own, named after
  // its bus connection, so that one copy never replaces another's.
  static QString nameFor(const char* role);
  // Unloads the scripts that copies killed outright left in KWin: those whose bus connection is
  // gone. A living copy's stay.
  static void unloadOrphans();
};

}  // namespace morvane
