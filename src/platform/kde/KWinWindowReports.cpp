#include "platform/kde/KWinWindowReports.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QUuid>

#include <stdexcept>

#include "platform/kde/KWinScripts.h"
#include "platform/kde/WindowReporterScript.h"

namespace morvane {
namespace {

constexpr char kPath[] = "/org/morvane/KWinWindows";
// KWin reports within a tenth of a second of the script's start; this is the most the start
// waits for it.
constexpr int kFirstReportMs = 3000;

// Activates the window KWin names `uuid`; the name is KWin's own, read back in its usual form.
// Plasma 6 names the list windowList and the active window activeWindow.
QString activatorFor(const QUuid& uuid) {
  return QStringLiteral(
             "var target = \"%1\";\n"
             "var plasma6 = typeof workspace.windowList === \"function\";\n"
             "(plasma6 ? workspace.windowList() : workspace.clientList()).forEach(function(w) {\n"
             "  if (String(w.internalId) !== target) return;\n"
             "  if (plasma6) workspace.activeWindow = w; else workspace.activeClient = w;\n"
             "});\n")
      .arg(uuid.toString(QUuid::WithBraces));
}

}  // namespace

KWinWindowReports::KWinWindowReports()
    : reporter_(KWinScripts::nameFor("windows")), activator_(KWinScripts::nameFor("activate")) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  kwin_ = bus.interface()->serviceOwner("org.kde.KWin").value();
  if (kwin_.isEmpty() || !bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)) {
    throw std::runtime_error("KWin からウィンドウの情報を受け取れません。");
  }
  KWinScripts::unloadOrphans();
  KWinScripts::run(reporter_,
                   QString(kWindowReporterScript).replace("%REPORTER%", bus.baseService()));
  const QDeadlineTimer deadline(kFirstReportMs);
  while (!record_.received() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

KWinWindowReports::~KWinWindowReports() {
  KWinScripts::unload(reporter_);
  KWinScripts::unload(activator_);
  QDBusConnection::sessionBus().unregisterObject(kPath);
}

void KWinWindowReports::report(const QString& windows) {
  if (message().service() != kwin_) {
    sendErrorReply(QDBusError::AccessDenied, "Only KWin reports windows.");
    return;
  }
  if (!record_.take(windows)) sendErrorReply(QDBusError::InvalidArgs, "Not a window report.");
}

bool KWinWindowReports::activate(WindowId window) {
  const KWinWindow* found = record_.find(window);
  const QUuid uuid = found ? QUuid::fromString(found->uuid) : QUuid();
  if (uuid.isNull()) return false;
  try {
    KWinScripts::run(activator_, activatorFor(uuid));
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace morvane
