/*
 * Keeps a small button inside the right end of a line edit and turns clicks and keys into the
 * widget's own signals.
 */
#include "ui/EllipsisEdit.h"

#include <QKeyEvent>
#include <QToolButton>

namespace morvane {

EllipsisEdit::EllipsisEdit(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this)) {
  button_->setObjectName("ellipsis");
  button_->setText("...");
  button_->setCursor(Qt::ArrowCursor);
  // Clicking the button leaves the keyboard focus in the text.
  button_->setFocusPolicy(Qt::NoFocus);
  connect(button_, &QToolButton::clicked, this, &EllipsisEdit::buttonClicked);
}

void EllipsisEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Accepted here, Enter does not travel on to the dialog and press its default button.
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) emit buttonClicked();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EllipsisEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

// The button fills the right end of the box and the text stops short of it.
void EllipsisEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // At height 24 the button is 20 pixels square, starts 22 from the right edge, and the text
  // margin is 22.
  const int side = height() - 4;
  button_->setGeometry(width() - side - 2, 2, side, side);
  setTextMargins(0, 0, side + 2, 0);
}

}  // namespace morvane
