/*
 * Reads and changes GNOME's custom keyboard shortcuts by running the gsettings program and
 * exchanging text with it. The user's list of shortcut paths comes in through ParsePrintedList and
 * goes back through ListText, while each shortcut's name, command and keys are stored under the
 * path ShortcutPath gives its slot. Reading is strict because the whole list is written back: a
 * misread entry would be lost to the user.
 */
#include "platform/gnome/CustomShortcuts.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace morvane {
namespace {

constexpr char kSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char kShortcutSchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr char kListKey[] = "custom-keybindings";
constexpr char kFolder[] = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";
constexpr int kSlots = 4;
constexpr int kGsettingsTimeoutMs = 10000;

// What gsettings printed; nothing when it failed.
std::optional<std::string> gsettings(const QStringList& arguments) {
  QProcess process;
  process.start("gsettings", arguments);
  // Also false when the program could not be started. The calling thread blocks here for up to ten
  // seconds.
  if (!process.waitForFinished(kGsettingsTimeoutMs) ||
      process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    // Ends a run that timed out and waits for it, so that `process` is not destroyed while its
    // program still runs.
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  return process.readAllStandardOutput().trimmed().toStdString();
}

void set(const QString& schema, const char* key, const std::string& value) {
  if (!gsettings({"set", schema, key, QString::fromStdString(value)})) {
    throw std::runtime_error("GNOME のキーボード ショートカットを書き込めませんでした。");
  }
}

// Throws instead of returning an empty list, which the caller would write back over the user's
// entries.
std::vector<std::string> userList() {
  const std::optional<std::string> printed = gsettings({"get", kSchema, kListKey});
  if (!printed) {
    throw std::runtime_error("GNOME のキーボード ショートカットを読めませんでした。");
  }
  const std::optional<std::vector<std::string>> entries = ParsePrintedList(*printed);
  if (!entries) {
    throw std::runtime_error("GNOME のキーボード ショートカットの一覧を読み取れませんでした。");
  }
  return *entries;
}

}  // namespace

std::string CaptureCommand(const std::string& executable, int slot) {
  std::string quoted = "'";
  // A single quote closes the quoted text, adds an escaped quote and opens it again: /opt/it's
  // becomes '/opt/it'\''s'.
  for (const char c : executable) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "' --capture " + std::to_string(slot);
}

std::optional<std::vector<std::string>> ParsePrintedList(const std::string& printed) {
  // The empty list needs its own case: the comparison below would rebuild it as "[]" and refuse
  // it.
  if (printed == "@as []") return std::vector<std::string>{};
  // gsettings quotes an entry with single quotes unless it holds one: the daemon's paths never
  // do. Anything else is refused rather than half understood and written back changed.
  std::vector<std::string> entries;
  std::size_t at = 0;
  while (at < printed.size()) {
    const std::size_t open = printed.find('\'', at);
    if (open == std::string::npos) break;
    const std::size_t close = printed.find('\'', open + 1);
    if (close == std::string::npos) return std::nullopt;
    entries.push_back(printed.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  // The search above skips whatever stands between quotes, so the list is rebuilt and must match
  // exactly: "['/a/', 5]" yields only /a/, comes back as "['/a/']" and is refused.
  std::string reprinted = "[";
  for (const std::string& entry : entries) {
    // A backslash starts an escape that is not decoded here; StringText would double it on
    // writing.
    if (entry.find('\\') != std::string::npos) return std::nullopt;
    reprinted += (reprinted.size() > 1 ? ", '" : "'") + entry + "'";
  }
  if (reprinted + "]" != printed) return std::nullopt;
  return entries;
}

std::string StringText(const std::string& text) {
  std::string written = "\"";
  for (const char c : text) {
    // The backslashes CaptureCommand puts into a quoted path are doubled here, so that gsettings
    // reads them back as single ones.
    if (c == '"' || c == '\\') written += '\\';
    written += c;
  }
  return written + "\"";
}

std::string ListText(const std::vector<std::string>& entries) {
  std::string written = "[";
  for (const std::string& entry : entries) {
    if (written.size() > 1) written += ", ";
    written += StringText(entry);
  }
  return written + "]";
}

std::string ShortcutPath(int slot) {
  return kFolder + std::string("morvane-capture") + std::to_string(slot) + "/";
}

bool HasCaptureShortcuts() {
  const std::optional<std::string> printed = gsettings({"get", kSchema, kListKey});
  if (!printed) return false;
  const std::optional<std::vector<std::string>> entries = ParsePrintedList(*printed);
  if (!entries) return false;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (std::find(entries->begin(), entries->end(), ShortcutPath(slot)) == entries->end()) {
      return false;
    }
  }
  return true;
}

// The list is read first, so a failure there leaves everything unwritten, and written last, so it
// gains a path only after that shortcut's values are set.
void AddCaptureShortcuts(const std::vector<CustomShortcut>& shortcuts) {
  std::vector<std::string> entries = userList();
  for (std::size_t i = 0; i < shortcuts.size(); ++i) {
    const std::string path = ShortcutPath(int(i) + 1);
    const QString schema = QString(kShortcutSchema) + ":" + QString::fromStdString(path);
    set(schema, "name", StringText(shortcuts[i].name));
    set(schema, "command", StringText(shortcuts[i].command));
    set(schema, "binding", StringText(shortcuts[i].binding));
    // A repeated run overwrites the values but adds no second entry.
    if (std::find(entries.begin(), entries.end(), path) == entries.end()) entries.push_back(path);
  }
  set(kSchema, kListKey, ListText(entries));
}

}  // namespace morvane
