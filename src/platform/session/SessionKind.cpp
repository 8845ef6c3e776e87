#include "platform/session/SessionKind.h"

#include <algorithm>
#include <cstdlib>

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

}  // namespace

std::string SessionNotice(SessionKind kind) {
  if (kind != SessionKind::XWayland) return {};
  return "この Wayland デスクトップでは Morvane は XWayland で動きます。Wayland "
         "のウィンドウが前面に"
         "ある間のホットキー、Wayland "
         "のウィンドウのキャプチャ、クリップボードの自動保存は働きません。"
         "ホットキーは、デスクトップのショートカット設定に morvane --capture N (N は 1 から 4) を"
         "割り当てると使えます。";
}

SessionKind ChooseSessionKind(const SessionFacts& facts) {
  if (!facts.waylandDisplay) return SessionKind::X11;
  // Windows and hot keys need sway's IPC; pictures need the wlroots screen copy.
  if (facts.swayAnswers && offers(facts, "zwlr_screencopy_manager_v1")) return SessionKind::Sway;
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
  return facts;
}

}  // namespace morvane
