#include "ui/ErrorReport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "settings/FileErrors.h"

namespace morvane {
namespace {

// Beyond this many texts a burst of failures says no more; the first ones tell what went wrong.
constexpr qsizetype kMostTextsInOneBox = 8;

QPointer<QMessageBox> gOpenBox;

void addText(QMessageBox& box, const QString& text) {
  QStringList texts = box.text().split(u'\n');
  if (texts.contains(text) || texts.size() >= kMostTextsInOneBox) return;
  texts.append(text);
  box.setText(texts.join(u'\n'));
}

// The primary screen's visible area. With no monitor reported the toolkit's stand-in screen has
// no area, and a box placed on it would never be shown; the box then goes to the desktop's
// top-left corner, where any monitor that appears later shows it.
void placeOnVisibleScreen(QMessageBox& box) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  box.adjustSize();
  if (area.isEmpty()) {
    box.move(0, 0);
    return;
  }
  const QRect frame(QPoint(), box.sizeHint());
  box.move(area.center() - frame.center());
}

}  // namespace

void ShowErrorMessage(const std::string& text) {
  const QString message = QString::fromStdString(text);
  if (gOpenBox) {
    addText(*gOpenBox, message);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), message,
                              QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  gOpenBox = box;
  placeOnVisibleScreen(*box);
  box->show();
  box->raise();
  box->activateWindow();
}

void ReportException(const std::exception& error) {
  // The settings store says what it was doing before the file error itself is reported.
  if (const auto* store = dynamic_cast<const SettingsStoreError*>(&error)) {
    ShowErrorMessage(store->storeMessage());
  }
  ShowErrorMessage(error.what());
}

void RunReportingErrors(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportException(error);
  }
}

QMessageBox* OpenErrorBox() {
  return gOpenBox;
}

}  // namespace morvane
