// Key presses on GNOME Shell through the compositor's remote-desktop interface, which asks no one:
//   shell-keys KEYSYM...        e.g. shell-keys Control_L Shift_L F12
// presses the keys in order and releases them in reverse, then ends its session.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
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
    std::fprintf(stderr, "shell-keys: %s: %s\n", method, qPrintable(answer.errorMessage()));
    std::exit(1);
  }
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  std::vector<unsigned> keysyms;
  for (int i = 1; i < argc; ++i) {
    const KeySym keysym = XStringToKeysym(argv[i]);
    if (keysym == NoSymbol) {
      std::fprintf(stderr, "shell-keys: no keysym %s\n", argv[i]);
      return 2;
    }
    keysyms.push_back(unsigned(keysym));
  }
  const QString session =
      call("/org/gnome/Mutter/RemoteDesktop", kService, "CreateSession")
          .arguments()
          .value(0)
          .value<QDBusObjectPath>()
          .path();
  call(session, kSessionInterface, "Start");
  for (unsigned keysym : keysyms) call(session, kSessionInterface, "NotifyKeyboardKeysym", {keysym, true});
  for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it)
    call(session, kSessionInterface, "NotifyKeyboardKeysym", {*it, false});
  call(session, kSessionInterface, "Stop");
  return 0;
}
