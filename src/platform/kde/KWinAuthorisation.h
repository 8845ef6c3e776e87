#pragma once

#include <QString>

#include <string>

namespace morvane {

// KWin lets a program call its screenshot interface when a desktop entry whose Exec starts with
// the program's executable names the interface in X-KDE-DBUS-Restricted-Interfaces. The
// installed package brings such an entry; a copy run from anywhere else writes its own.

// The Exec value that runs `executable` with no arguments, quoted the way desktop entries quote.
QString DesktopEntryExec(const QString& executable);

// The program an Exec value runs: its first word, unquoted.
QString ExecutableOfExec(const QString& exec);

// Whether the text of a desktop entry lets `executable` (a canonical path) take KWin's pictures.
bool EntryAuthorises(const QString& entryText, const QString& executable);

// Makes sure a desktop entry lets the running executable take KWin's pictures, writing the
// user's own entry when none does. Returns what to tell the user when it wrote one now, else
// nothing. Throws std::runtime_error when the entry cannot be written.
std::string AuthoriseForKWin();

}  // namespace morvane
