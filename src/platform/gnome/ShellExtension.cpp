/*
 * Speaks to the shell extension over the session bus with blocking calls. The methods pack their
 * arguments, go through call(), which turns a failed answer into an exception, and unpack the
 * first returned value; pictures and clipboard data come through a pipe instead, set up by
 * callWithPipe. The constructor checks that the extension answers and then subscribes to its
 * signals.
 */
#include "platform/gnome/ShellExtension.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/wayland/PipeReading.h"

namespace morvane {
namespace {

// Returns error answers as they are, a timeout among them, so that serving() can judge them
// without an exception; call() throws on them.
QDBusMessage callOn(const QDBusConnection& bus, const QString& method,
                    const QVariantList& arguments = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      ShellExtension::kService, ShellExtension::kPath, ShellExtension::kInterface, method);
  message.setArguments(arguments);
  return bus.call(message, QDBus::Block, ShellExtension::kTimeoutMs);
}

QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
  const QDBusMessage answer = callOn(QDBusConnection::sessionBus(), method, arguments);
  if (answer.type() != QDBusMessage::ReplyMessage) {
    throw std::runtime_error("GNOME Shell の Morvane 拡張機能が応答しません: " +
                             answer.errorMessage().toStdString());
  }
  return answer;
}

Rect rectOf(const QVariant& value) {
  int x = 0, y = 0, width = 0, height = 0;
  // const matters here: it selects QDBusArgument's reading overloads of beginStructure and
  // endStructure, where a non-const one would start writing.
  const QDBusArgument argument = value.value<QDBusArgument>();
  argument.beginStructure();
  argument >> x >> y >> width >> height;
  argument.endStructure();
  // Position and size become edges: x 100 and width 300 give right 400.
  return {x, y, x + width, y + height};
}

ShellWindow windowOf(const QVariantMap& fields) {
  ShellWindow window;
  // A plain value whose key is missing becomes 0, false or empty text.
  window.id = fields.value("id").toULongLong();
  window.title = fields.value("title").toString().toStdString();
  window.windowClass = fields.value("class").toString().toStdString();
  window.pid = fields.value("pid").toInt();
  window.frame = rectOf(fields.value("frame"));
  window.client = rectOf(fields.value("client"));
  window.focused = fields.value("focused").toBool();
  window.minimised = fields.value("minimized").toBool();
  window.visible = fields.value("visible").toBool();
  window.panel = fields.value("panel").toBool();
  return window;
}

// Sends the call `method` with a pipe whose write end goes to the shell, which writes into it
// after its answer and then closes it; the read end.
OwnedDescriptor callWithPipe(const QString& method, QVariantList arguments) {
  int ends[2];
  // O_CLOEXEC keeps programs we start from inheriting the write end, which would hold the pipe
  // open and hide the end of the data.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("パイプを作れませんでした。");
  OwnedDescriptor readEnd{ends[0]};
  OwnedDescriptor writeEnd{ends[1]};
  // QDBusUnixFileDescriptor duplicates the descriptor, so writeEnd still owns its own.
  arguments << QVariant::fromValue(QDBusUnixFileDescriptor(writeEnd.fd));
  call(method, arguments);
  // The shell holds its own copy of the write end; ours (the arguments hold one too) must go for
  // the end of the data to show.
  return readEnd;
}

}  // namespace

ShellExtension::ShellExtension() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!serving(bus)) throw std::runtime_error("GNOME Shell の Morvane 拡張機能が応答しません。");
  // Slots are matched by name and signature at run time: after renaming one, this still compiles
  // but the signal is no longer heard.
  bus.connect(kService, kPath, kInterface, "AcceleratorActivated", this, SLOT(onAccelerator(uint)));
  bus.connect(kService, kPath, kInterface, "ClipboardChanged", this, SLOT(onClipboard()));
  bus.connect(kService, kPath, kInterface, "ButtonReleased", this, SLOT(onButton(uint)));
}

bool ShellExtension::serving(const QDBusConnection& bus) {
  // Each test guards the next: the interface is asked only on a live connection, and the call,
  // which can block for kTimeoutMs, is made only to a registered name. The name alone is not
  // enough; a real answer must come.
  return bus.isConnected() && bus.interface()->isServiceRegistered(kService) &&
         callOn(bus, "PrimaryMonitor").type() == QDBusMessage::ReplyMessage;
}

Rect ShellExtension::primaryMonitor() {
  return rectOf(call("PrimaryMonitor").arguments().value(0));
}

std::vector<ShellWindow> ShellExtension::windows() {
  // Held const so that the reading overloads of beginArray and endArray are chosen.
  const QDBusArgument list = call("Windows").arguments().value(0).value<QDBusArgument>();
  std::vector<ShellWindow> windows;
  list.beginArray();
  while (!list.atEnd()) {
    QVariantMap fields;
    list >> fields;
    windows.push_back(windowOf(fields));
  }
  list.endArray();
  return windows;
}

bool ShellExtension::activate(WindowId window) {
  return call("Activate", {QVariant::fromValue(qulonglong(window))}).arguments().value(0).toBool();
}

unsigned ShellExtension::grabAccelerator(const QString& accelerator) {
  // GnomeHotKeys takes 0 as a refusal; an answer without a value converts to 0 as well.
  return call("GrabAccelerator", {accelerator}).arguments().value(0).toUInt();
}

bool ShellExtension::ungrabAccelerator(unsigned action) {
  return call("UngrabAccelerator", {action}).arguments().value(0).toBool();
}

OwnedDescriptor ShellExtension::startScreenshot(bool withCursor) {
  return callWithPipe("Screenshot", {withCursor});
}

std::optional<OwnedDescriptor> ShellExtension::startAreaScreenshot(const Rect& area) {
  QDBusArgument rect;
  rect.beginStructure();
  // Sends width and height, not the far edges: {100, 50, 400, 250} goes out as 100, 50, 300, 200.
  rect << area.left << area.top << area.width() << area.height();
  rect.endStructure();
  try {
    return callWithPipe("ScreenshotArea", {QVariant::fromValue(rect)});
  } catch (const std::runtime_error&) {
    // Declined on a scaled monitor, or unknown to an extension of an earlier version, which
    // stays loaded until the next login; a shell that stopped answering fails at the next call.
    return std::nullopt;
  }
}

void ShellExtension::watchClipboard() {
  call("WatchClipboard");
}

QStringList ShellExtension::clipboardTypes() {
  return call("ClipboardTypes").arguments().value(0).toStringList();
}

std::optional<QByteArray> ShellExtension::clipboardData(const QString& type, int timeoutMs) {
  // Started before the call, so the call's own time counts: of 3000 ms, a call of 400 ms leaves
  // 2600 ms for reading.
  const QDeadlineTimer deadline(timeoutMs);
  const OwnedDescriptor readEnd = callWithPipe("ClipboardData", {type});
  return ReadPipeWhileServing(readEnd.fd, int(deadline.remainingTime()));
}

void ShellExtension::watchButtons() {
  // The answer's content is ignored, but call() still throws on an error, which stops
  // GnomeMouseHook::install before it connects.
  call("WatchButtons");
}

}  // namespace morvane
