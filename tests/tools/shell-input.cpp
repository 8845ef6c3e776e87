// Key and button presses on GNOME Shell through the compositor's remote-desktop interface, which
// asks no one:
//   shell-input KEY...        e.g. shell-input Control_L Shift_L F12
// presses the keys in order and releases them in reverse, then ends its session. A KEY is a
// keysym's name or button1, button2, button3 (left, middle, right).
//   shell-input --hold
// keeps a session, and with it a keyboard on the seat, until it is ended: a headless shell has a
// keyboard only while one is open, and without one no program gets the focus it needs to copy.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <map>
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::map<std::string, unsigned> kButtons = {
      {"button1", 0x110}, {"button2", 0x112}, {"button3", 0x111}};
  std::vector<Key> keys;
  for (int i = argc == 2 && std::string(argv[1]) == "--hold" ? 2 : 1; i < argc; ++i) {
    const auto button = kButtons.find(argv[i]);
    if (button != kButtons.end()) {
      keys.push_back({true, button->second});
      continue;
    }
    const KeySym keysym = XStringToKeysym(argv[i]);
    if (keysym == NoSymbol) {
      std::fprintf(stderr, "shell-input: no key %s\n", argv[i]);
      return 2;
    }
    keys.push_back({false, unsigned(keysym)});
  }
  const QString session =
      call("/org/gnome/Mutter/RemoteDesktop", kService, "CreateSession")
          .arguments()
          .value(0)
          .value<QDBusObjectPath>()
          .path();
  call(session, kSessionInterface, "Start");
  if (argc == 2 && std::string(argv[1]) == "--hold") {
    // The session makes its keyboard at the first key it sends.
    const Key shift{false, unsigned(XK_Shift_L)};
    send(session, shift, true);
    send(session, shift, false);
    std::printf("holding\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
  }
  for (const Key& key : keys) send(session, key, true);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) send(session, *key, false);
  call(session, kSessionInterface, "Stop");
  return 0;
}
