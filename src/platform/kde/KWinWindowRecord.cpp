/*
 * Parses the window list that arrives as JSON text and keeps it as the current state. The whole
 * text is checked into local containers first and moved into the members only at the end, so a
 * malformed entry cannot leave a half-updated list. Ids are carried over by matching each uuid
 * against the previous report, and lookups then search the stored list.
 */
#include "platform/kde/KWinWindowRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace morvane {
namespace {

// [x, y, width, height] as the script sends it.
std::optional<Rect> rectOf(const QJsonValue& value) {
  // A value that is not an array becomes an empty one here, so a missing rectangle fails the size
  // check too.
  const QJsonArray numbers = value.toArray();
  if (numbers.size() != 4) return std::nullopt;
  for (const QJsonValue& number : numbers) {
    if (!number.isDouble()) return std::nullopt;
  }
  const int x = numbers[0].toInt(), y = numbers[1].toInt();
  const int width = numbers[2].toInt(), height = numbers[3].toInt();
  if (width < 0 || height < 0) return std::nullopt;
  // Turns the size into edges: [10, 20, 300, 200] becomes left 10, top 20, right 310, bottom 220.
  return Rect{x, y, x + width, y + height};
}

Rect intersection(const Rect& a, const Rect& b) {
  const Rect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give crossed edges, such as left 20 with right 10, so they are
  // replaced by the zero rectangle.
  return cut.isEmpty() ? Rect{} : cut;
}

}  // namespace

bool KWinWindowRecord::take(const QString& report) {
  const QJsonObject root = QJsonDocument::fromJson(report.toUtf8()).object();
  if (!root.value("windows").isArray() || !root.value("active").isString()) return false;

  std::vector<KWinWindow> windows;
  std::map<QString, WindowId> ids;
  for (const QJsonValue& entry : root.value("windows").toArray()) {
    const QJsonObject window = entry.toObject();
    const QString uuid = window.value("id").toString();
    const std::optional<Rect> frame = rectOf(window.value("frame"));
    const std::optional<Rect> buffer = rectOf(window.value("buffer"));
    if (uuid.isEmpty() || !frame || !buffer || ids.count(uuid)) return false;
    const auto known = ids_.find(uuid);
    // A report refused further on may already have used up numbers here. That leaves gaps, but two
    // windows still cannot share an id.
    const WindowId id = known != ids_.end() ? known->second : nextId_++;
    ids[uuid] = id;
    // A program that draws its own frame has its shadow in the buffer too; the frame is what
    // the user sees.
    windows.push_back({id, uuid, window.value("title").toString().toStdString(),
                       window.value("class").toString().toStdString(),
                       window.value("pid").toInt(-1), *frame, intersection(*buffer, *frame),
                       window.value("minimised").toBool(), window.value("shown").toBool(),
                       window.value("taskbar").toBool()});
  }
  // An active window the report does not list counts as none, rather than spoiling the report.
  const auto active = ids.find(root.value("active").toString());
  active_ = active != ids.end() ? active->second : 0;
  windows_ = std::move(windows);
  // Only the uuids of this report are kept, so a window that drops out and comes back later gets a
  // new id.
  ids_ = std::move(ids);
  received_ = true;
  return true;
}

// The pointer refers into windows_ and is valid only until the next accepted report replaces that
// list.
const KWinWindow* KWinWindowRecord::find(WindowId id) const {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [id](const KWinWindow& window) { return window.id == id; });
  return found != windows_.end() ? &*found : nullptr;
}

}  // namespace morvane
