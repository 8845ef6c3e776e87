#include "platform/session/SessionKind.h"

#include <algorithm>
#include <cstdlib>

#include <QDBusConnection>

#include "platform/gnome/ScreenshotPortal.h"
#include "platform/gnome/ShellExtension.h"
#include "platform/gnome/ShellExtensionSetup.h"
#include "platform/kde/KWinScreenShot.h"
#include "platform/sway/SwayIpc.h"
#include "platform/wayland/WaylandConnection.h"

namespace morvane {
namespace {

bool offers(const SessionFacts& facts, const char* interface) {
  return std::find(facts.waylandGlobals.begin(), facts.waylandGlobals.end(), interface) !=
         facts.waylandGlobals.end();
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Asked on a connection of its own that is closed again: the toolkit is not set up yet.
template <typename Question>
auto askSessionBus(Question question) {
  const QString name = QStringLiteral("morvane-session-probe");
  const auto answer = question(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
  QDBusConnection::disconnectFromBus(name);
  return answer;
}

bool onGnome(const SessionFacts& facts) {
  return facts.currentDesktop.find("GNOME") != std::string::npos;
}

}  // namespace

std::string SessionNotice(SessionKind kind, const std::string& before) {
  std::string lost;
  if (kind == SessionKind::XWayland) {
    lost =
        "この Wayland デスクトップでは Morvane は XWayland で動きます。Wayland のウィンドウが前面に"
        "ある間のホットキー、Wayland のウィンドウのキャプチャ、クリップボードの自動保存は働きま"
        "せん。";
  } else if (kind == SessionKind::GnomePortal) {
    lost =
        "拡張機能が読み込まれるまで、Morvane は GNOME のスクリーンショット ポータルで画面全体だけ"
        "をキャプチャします。ホットキー、マウスのボタンでのキャプチャ、クリップボードの自動保存は"
        "働きません。";
  } else {
    return {};
  }
  return before + (before.empty() ? "" : "\n") + lost +
         "ホットキーは、デスクトップのショートカット設定に morvane --capture N (N は 1 から 4) を"
         "割り当てると使えます。";
}

SessionKind ChooseSessionKind(const SessionFacts& facts) {
  if (!facts.waylandDisplay) return SessionKind::X11;
  // Windows and hot keys need sway's IPC; pictures need the wlroots screen copy.
  if (facts.swayAnswers && offers(facts, "zwlr_screencopy_manager_v1")) return SessionKind::Sway;
  // Pictures need KWin's screenshot interface; the clipboard a clipboard control, under the
  // wlroots name (Plasma 5) or its successor's (Plasma 6).
  if (facts.kwinScreenShots && (offers(facts, "zwlr_data_control_manager_v1") ||
                                offers(facts, "ext_data_control_manager_v1")))
    return SessionKind::Kde;
  // GNOME Shell offers nothing of this to programs: only our extension inside it does.
  // Without it, the desktop's Screenshot portal still gives the whole screen.
  if (onGnome(facts) && facts.shellExtension) return SessionKind::Gnome;
  if (onGnome(facts) && facts.screenshotPortal) return SessionKind::GnomePortal;
  return SessionKind::XWayland;
}

SessionFacts ReadSessionFacts() {
  SessionFacts facts;
  facts.waylandDisplay = !environment("WAYLAND_DISPLAY").empty();
  facts.currentDesktop = environment("XDG_CURRENT_DESKTOP");
  if (!facts.waylandDisplay) return facts;
  facts.waylandGlobals = OfferedWaylandInterfaces();
  const std::string swaySocket = SwaySocketPath();
  facts.swayAnswers = !swaySocket.empty() && SwayAnswers(swaySocket);
  if (facts.swayAnswers) return facts;
  if (onGnome(facts)) {
    facts.shellExtension = askSessionBus([](const QDBusConnection& bus) {
      return ShellExtension::serving(bus);
    });
  } else {
    facts.kwinScreenShots = askSessionBus([](const QDBusConnection& bus) {
      return KWinScreenShot::offered(bus);
    });
  }
  return facts;
}

bool WantsShellExtension(const SessionFacts& facts) {
  return facts.waylandDisplay && onGnome(facts) && !facts.shellExtension;
}

std::string PrepareShellExtension(SessionFacts& facts) {
  if (!WantsShellExtension(facts)) return {};
  const std::string notice =
      askSessionBus([](const QDBusConnection& bus) { return SetUpShellExtension(bus); });
  facts.shellExtension = notice.empty();
  if (!facts.shellExtension) {
    facts.screenshotPortal = askSessionBus(
        [](const QDBusConnection& bus) { return ScreenshotPortal::offered(bus); });
  }
  return notice;
}

}  // namespace morvane
