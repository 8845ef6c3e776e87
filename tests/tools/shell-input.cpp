// Key and button presses on GNOME Shell through the compositor's remote-desktop interface, which
// asks no one:
//   shell-input KEY...        e.g. shell-input Control_L Shift_L F12
// presses the keys in order and releases them in reverse, then ends its session. A KEY is a
// keysym's name or button1, button2, button3 (left, middle, right).
//   shell-input --hold
// keeps a session, and with it a keyboard on the seat, until it is ended: a headless shell has a
// keyboard only while one is open, and without one no program gets the focus it needs to copy.
//   shell-input --serve
// keeps a session for a benchmark until its input ends: a line of keys presses them in order and
// answers with the moment it sent the last press (microseconds since 1970); they stay down until
// the line "release", which releases them in reverse and answers "released". The presses then
// cost the shell nothing else: no session is made or ended around them, and the releases come
// when the benchmark says, not while the shell answers the press.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kService[] = "org.gnome.Mutter.RemoteDesktop";
constexpr char kSessionInterface[] = "org.gnome.Mutter.RemoteDesktop.Session";

QDBusMessage call(const QString& path, const char* interface, const char* method,
                  const QVariantList& arguments = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
  message.setArguments(arguments);
  const QDBusMessage answer = QDBusConnection::sessionBus().call(message);
  if (answer.type() != QDBusMessage::ReplyMessage) {
    std::fprintf(stderr, "shell-input: %s: %s\n", method, qPrintable(answer.errorMessage()));
    std::exit(1);
  }
  return answer;
}

// A key: a keysym, or a button as the kernel numbers it.
struct Key {
  bool button;
  unsigned code;
};

void send(const QString& session, const Key& key, bool pressed) {
  if (key.button) {
    call(session, kSessionInterface, "NotifyPointerButton", {int(key.code), pressed});
  } else {
    call(session, kSessionInterface, "NotifyKeyboardKeysym", {key.code, pressed});
  }
}

// The keys named in `names`; nothing when one has no such name.
std::optional<std::vector<Key>> keysOf(const std::vector<std::string>& names) {
  const std::map<std::string, unsigned> kButtons = {
      {"button1", 0x110}, {"button2", 0x112}, {"button3", 0x111}};
  std::vector<Key> keys;
  for (const std::string& name : names) {
    const auto button = kButtons.find(name);
    if (button != kButtons.end()) {
      keys.push_back({true, button->second});
      continue;
    }
    const KeySym keysym = XStringToKeysym(name.c_str());
    if (keysym == NoSymbol) {
      std::fprintf(stderr, "shell-input: no key %s\n", name.c_str());
      return std::nullopt;
    }
    keys.push_back({false, unsigned(keysym)});
  }
  return keys;
}

// Presses `keys` in order; the moment of the last press.
std::chrono::system_clock::time_point press(const QString& session, const std::vector<Key>& keys) {
  std::chrono::system_clock::time_point lastPress;
  for (const Key& key : keys) {
    lastPress = std::chrono::system_clock::now();
    send(session, key, true);
  }
  return lastPress;
}

void release(const QString& session, const std::vector<Key>& keys) {
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) send(session, *key, false);
}

// Answers each line of keys read with the moment of its last press, and "release" with
// "released" once the keys held are up.
void serve(const QString& session) {
  std::vector<Key> held;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "release") {
      release(session, held);
      held.clear();
      std::printf("released\n");
      std::fflush(stdout);
      continue;
    }
    std::istringstream words(line);
    std::vector<std::string> names;
    for (std::string name; words >> name;) names.push_back(name);
    const std::optional<std::vector<Key>> keys = keysOf(names);
    if (!keys) std::exit(2);
    const auto moment = press(session, *keys).time_since_epoch();
    held.insert(held.end(), keys->begin(), keys->end());
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(moment).count()));
    std::fflush(stdout);
  }
  release(session, held);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::string mode = argc == 2 ? argv[1] : "";
  const bool keepsSession = mode == "--hold" || mode == "--serve";
  const std::optional<std::vector<Key>> keys = keysOf(
      keepsSession ? std::vector<std::string>{} : std::vector<std::string>(argv + 1, argv + argc));
  if (!keys) return 2;
  const QString session = call("/org/gnome/Mutter/RemoteDesktop", kService, "CreateSession")
                              .arguments()
                              .value(0)
                              .value<QDBusObjectPath>()
                              .path();
  call(session, kSessionInterface, "Start");
  if (mode == "--serve") {
    serve(session);
  } else if (mode == "--hold") {
    // The session makes its keyboard at the first key it sends.
    const Key shift{false, unsigned(XK_Shift_L)};
    send(session, shift, true);
    send(session, shift, false);
    std::printf("holding\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
  } else {
    press(session, *keys);
    release(session, *keys);
  }
  call(session, kSessionInterface, "Stop");
  return 0;
}
