#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/wayland/PipeReading.h"

namespace morvane {

// A window as the shell reports it; rectangles in the shell's stage coordinates.
struct ShellWindow {
  WindowId id = 0;
  std::string title;
  std::string windowClass;
  int pid = -1;
  Rect frame;
  Rect client;
  bool focused = false;
  bool minimised = false;
  bool visible = false;
  bool panel = false;  // a dock or the desktop itself
};

// Our own GNOME Shell extension's service on the session bus: it answers only this program. Every
// call throws std::runtime_error with the user's message when the shell does not answer.
class ShellExtension : public QObject {
  Q_OBJECT

 public:
  static constexpr char kService[] = "org.morvane.Shell";
  static constexpr char kPath[] = "/org/morvane/Shell";
  static constexpr char kInterface[] = "org.morvane.Shell";
  static constexpr int kTimeoutMs = 5000;

  // Listens for the signals the extension sends us. Throws std::runtime_error when the extension
  // does not serve us.
  ShellExtension();

  // Whether the extension runs in the shell of `bus` and answers us.
  static bool serving(const QDBusConnection& bus);

  // The primary monitor in stage coordinates.
  Rect primaryMonitor();
  // Bottom of the stacking order first.
  std::vector<ShellWindow> windows();
  bool activate(WindowId window);
  // The shell's action number for the held keys; 0 when they are held already.
  unsigned grabAccelerator(const QString& accelerator);
  bool ungrabAccelerator(unsigned action);
  // Asks for a PNG picture of the whole stage, the cursor drawn in on request: the read end of
  // the pipe the shell writes it into.
  OwnedDescriptor startScreenshot(bool withCursor);
  // The same for `area` of the stage, without the cursor; nothing when the shell declines (the
  // area lies on a scaled monitor, where it would draw more pixels than the area has, or the
  // loaded extension is of an earlier version).
  std::optional<OwnedDescriptor> startAreaScreenshot(const Rect& area);
  // Asks for ClipboardChanged to be sent to us from now on.
  void watchClipboard();
  QStringList clipboardTypes();
  // The clipboard's contents of `type`; nothing when the owner does not send them in time.
  std::optional<QByteArray> clipboardData(const QString& type, int timeoutMs);
  // Asks for ButtonReleased to be sent to us from now on.
  void watchButtons();

 signals:
  void acceleratorActivated(unsigned action);
  void clipboardChanged();
  void buttonReleased(unsigned button);

 private slots:
  void onAccelerator(uint action) { emit acceleratorActivated(action); }
  void onClipboard() { emit clipboardChanged(); }
  void onButton(uint button) { emit buttonReleased(button); }
};

}  // namespace morvane
