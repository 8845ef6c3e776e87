/*
 * Answers geometry questions from the toolkit's list of screens: the primary screen, moved to the
 * origin, is both the window and the client area of kDesktop, and other ids get nothing.
 */
#include "platform/gnome/DesktopOnlyWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace morvane {

namespace {

constexpr char kNotice[] =
    "GNOME Shell の Morvane 拡張機能が読み込まれるまでは、どのウィンドウが前面にあるかを知る"
    "手段がないため、ウィンドウとクライアント領域のキャプチャはデスクトップ全体を写します。";

}  // namespace

std::optional<Rect> DesktopOnlyWindows::windowRect(WindowId window) {
  if (window != kDesktop) return std::nullopt;
  // Only this method gives the notice; clientRect stays silent.
  if (!told_ && tell_) tell_(kNotice);
  told_ = true;
  return primaryScreen();
}

std::optional<Rect> DesktopOnlyWindows::clientRect(WindowId window) {
  if (window != kDesktop) return std::nullopt;
  return primaryScreen();
}

Rect DesktopOnlyWindows::primaryScreen() {
  const Rect monitor = primaryMonitor();
  return {0, 0, monitor.width(), monitor.height()};
}

Point DesktopOnlyWindows::layoutSize() {
  QRect layout;
  for (const QScreen* screen : QGuiApplication::screens()) layout |= screen->geometry();
  // QRect::right() is the last pixel inside, hence the + 1: monitors of 1920x1080 at (0, 0) and
  // 1280x1024 at (1920, 0) reach right() 3199 and give 3200 x 1080.
  return {layout.right() + 1, layout.bottom() + 1};
}

Rect DesktopOnlyWindows::primaryMonitor() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) throw std::runtime_error("画面が見つかりません。");
  const QRect area = screen->geometry();
  return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace morvane
