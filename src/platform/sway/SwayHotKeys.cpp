/*
 * Binds hot keys over one compositor connection and hears of their presses over a second,
 * subscribed one. A press wakes the notifier, and handleEvent recovers the grab's id from the
 * command text that commandOf wrote into the binding. bound_ is what both sides share: grabs,
 * releases and reloads change it and then rewrite the record file, and presses of ids it lacks are
 * dropped.
 */
#include "platform/sway/SwayHotKeys.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <fstream>

#include "platform/sway/SwayKeys.h"

namespace morvane {
namespace {

constexpr std::string_view kCommandPrefix = "nop morvane-capture ";

}  // namespace

SwayHotKeys::SwayHotKeys(const std::string& socketPath, std::string copyName,
                         std::string recordPath)
    : commands_(socketPath),
      events_(socketPath),
      copyName_(std::move(copyName)),
      recordPath_(std::move(recordPath)) {
  // Must run before the first writeRecord, which truncates the file and would lose the
  // combinations left in it.
  removeRecordedBindings();
  // The workspace subscription is there for reloads, which sway reports as a workspace event.
  if (events_.request(kSwaySubscribe, R"(["binding", "workspace"])").find("true") ==
      std::string::npos) {
    throw std::runtime_error("the compositor refused to report key bindings");
  }
  notifier_ = std::make_unique<QSocketNotifier>(events_.fd(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

SwayHotKeys::~SwayHotKeys() {
  for (const auto& [id, combo] : bound_) commands_.runCommand("unbindsym " + combo);
  std::remove(recordPath_.c_str());
}

std::string SwayHotKeys::commandOf(int id) const {
  return std::string(kCommandPrefix) + copyName_ + " " + std::to_string(id);
}

bool SwayHotKeys::grab(int id, unsigned modifiers, unsigned virtualKey) {
  const std::string combo = SwayKeyCombo(modifiers, virtualKey);
  if (combo.empty()) return false;
  const std::string normalised = NormalisedSwayCombo(combo);
  // Compared normalised, so that another spelling of a held combination is refused too.
  for (const auto& [other, held] : bound_) {
    if (NormalisedSwayCombo(held) == normalised) return false;
  }
  // A key the user's configuration binds stays the user's: it would be silently overwritten.
  if (desktopBindings().contains(normalised) || !bind(id, combo)) return false;
  bound_[id] = combo;
  writeRecord();
  return true;
}

bool SwayHotKeys::bind(int id, const std::string& combo) {
  return commands_.runCommand("bindsym --no-repeat " + combo + " " + commandOf(id));
}

std::set<std::string> SwayHotKeys::desktopBindings() {
  const QJsonObject config =
      QJsonDocument::fromJson(QByteArray::fromStdString(commands_.request(kSwayGetConfig)))
          .object();
  return SwayConfigBindings(config.value("config").toString().toStdString());
}

// A key the reloaded configuration has taken is left to it.
void SwayHotKeys::bindAgain() {
  const std::set<std::string> taken = desktopBindings();
  // The predicate does the binding itself: an entry stays only if its key is free and binds again.
  // The check of `taken` comes first, so no command is sent for a key the configuration holds.
  std::erase_if(bound_, [&](const auto& entry) {
    const auto& [id, combo] = entry;
    return taken.contains(NormalisedSwayCombo(combo)) || !bind(id, combo);
  });
  writeRecord();
}

bool SwayHotKeys::release(int id) {
  const auto found = bound_.find(id);
  if (found == bound_.end()) return false;
  commands_.runCommand("unbindsym " + found->second);
  bound_.erase(found);
  writeRecord();
  return true;
}

void SwayHotKeys::removeRecordedBindings() {
  std::ifstream record(recordPath_);
  for (std::string combo; std::getline(record, combo);) {
    if (!combo.empty()) commands_.runCommand("unbindsym " + combo);
  }
}

void SwayHotKeys::writeRecord() const {
  std::ofstream record(recordPath_, std::ios::trunc);
  for (const auto& [id, combo] : bound_) record << combo << '\n';
}

void SwayHotKeys::readEvents() {
  // A closed socket stays readable and would wake the notifier without end. Frames that arrived
  // before the close are still handled below.
  if (!events_.readAvailable()) notifier_->setEnabled(false);  // the compositor has gone
  while (std::optional<SwayIpcMessage> message = events_.frames().next()) handleEvent(*message);
}

void SwayHotKeys::handleEvent(const SwayIpcMessage& message) {
  const QJsonObject event =
      QJsonDocument::fromJson(QByteArray::fromStdString(message.payload)).object();
  if (message.type == kSwayWorkspaceEvent) {
    if (event.value("change") == "reload") bindAgain();
    return;
  }
  if (message.type != kSwayBindingEvent) return;
  const std::string command =
      event.value("binding").toObject().value("command").toString().toStdString();
  // The trailing space keeps a copy named "a" from answering for one named "ab". What follows it
  // is the id: "nop morvane-capture a 3" gives 3.
  const std::string ours = std::string(kCommandPrefix) + copyName_ + " ";
  if (!command.starts_with(ours) || !handler_) return;
  const int id = std::atoi(command.c_str() + ours.size());
  // A press reported just before its key was released can still arrive here.
  if (bound_.contains(id)) handler_(id);
}

}  // namespace morvane
