#include "platform/kde/KdeDesktop.h"

#include <stdexcept>

#include "platform/kde/KWinAuthorisation.h"
#include "platform/kde/KWinScreenShot.h"

namespace morvane {
namespace {

// A desktop entry that cannot be written leaves the program running: the user hears why its
// pictures will be refused.
std::string authorise() {
  try {
    return AuthoriseForKWin();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

// Fails before any service is made when KWin takes no pictures, so the user hears why.
WaylandConnection& withScreenShots(WaylandConnection& connection) {
  if (!KWinScreenShot::offered(QDBusConnection::sessionBus())) {
    throw std::runtime_error(
        "KWin が画面の取り込み (org.kde.KWin.ScreenShot2) を提供していません。");
  }
  return connection;
}

}  // namespace

KdeDesktop::KdeDesktop()
    : startNotice_(authorise()),
      outputs_(withScreenShots(connection_)),
      screen_(outputs_),
      windows_(screen_),
      clipboard_(connection_) {
  connection_.dispatchEventsInQtLoop();
}

}  // namespace morvane
