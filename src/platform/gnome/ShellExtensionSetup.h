#pragma once

#include <QDBusConnection>

#include <string>

namespace morvane {

// Brings our shell extension to serve us where it can, on the GNOME Shell of `bus`: a copy that
// finds it installed nowhere installs it into the user's extensions folder, and one the shell
// knows but has not enabled is enabled. Returns what the user must be told, empty when the
// extension serves us now. Failures are told, never thrown.
std::string SetUpShellExtension(const QDBusConnection& bus);

// Which format of the extension a shell of version `shellVersion` ("43.9", "46.0") loads:
// "legacy" before 45, "module" from 45 on and when the version cannot be read.
const char* ShellExtensionFormat(const QString& shellVersion);

}  // namespace morvane
