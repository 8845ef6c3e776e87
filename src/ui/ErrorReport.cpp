#include "ui/ErrorReport.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>


namespace morvane {
namespace {

// Beyond this many texts a burst of failures says no more; the first ones tell what went wrong.
constexpr qsizetype kMostTextsInOneBox = 8;
// The width of a box where no monitor tells how wide the screen is.
constexpr int kWidthWithoutMonitor = 500;

QPointer<QMessageBox> gOpenBox;

// With no monitor reported the toolkit stands in a screen without area.
bool noMonitor() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return !screen || screen->availableGeometry().isEmpty();
}

// A message box fits itself to the primary screen each time it is shown or its text changes; to
// a screen without area it shrinks to no width, and a window of no size is never shown. Such a
// box gets a size of its own and stays at the desktop's top-left corner, which any display of
// the desktop shows; no window manager places it, since one would squeeze it into nothing too.
void sizeForNoMonitor(QMessageBox& box) {
  if (!noMonitor()) return;
  QLayout* layout = box.layout();
  const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kWidthWithoutMonitor)
                                                 : layout->totalMinimumSize().height();
  box.setFixedSize(kWidthWithoutMonitor, height);
  box.move(0, 0);
}

// The message box sizes itself again whenever it is shown or its layout changes.
class ErrorBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
      sizeForNoMonitor(*this);
    }
    return handled;
  }
};

void addText(QMessageBox& box, const QString& text) {
  QStringList texts = box.text().split(u'\n');
  if (texts.contains(text) || texts.size() >= kMostTextsInOneBox) return;
  texts.append(text);
  box.setText(texts.join(u'\n'));
}

}  // namespace

void ShowErrorMessage(const std::string& text) {
  const QString message = QString::fromStdString(text);
  if (gOpenBox) {
    addText(*gOpenBox, message);
    return;
  }
  auto* box = new ErrorBox(QMessageBox::Critical, QApplication::applicationName(), message,
                           QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  if (noMonitor()) box->setWindowFlag(Qt::X11BypassWindowManagerHint);
  gOpenBox = box;
  box->show();
  box->raise();
  box->activateWindow();
}

}  // namespace morvane
