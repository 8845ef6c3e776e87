/*
 * Keeps the number only as the text of the line edit, which value() parses afresh on each call.
 * Key presses go through refusesTyped before the base class sees them, and losing the focus brings
 * an out-of-range number back into the range. Each change of the text goes out as textChanged,
 * which PairWithSlider listens to.
 */
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>

#include <algorithm>

#include "settings/IntegerText.h"

namespace morvane {

SpinEdit::SpinEdit(int minimum, int maximum, int maxLength, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lineEdit()->setMaxLength(maxLength);
  connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::textChanged);
}

int SpinEdit::value() const {
  return ParseInteger(text().toStdString()).value_or(minimum_);
}

void SpinEdit::setText(const QString& text) {
  lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps) {
  setText(QString::number(std::clamp(value() + steps, minimum_, maximum_)));
  selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (value() < maximum_) enabled |= StepUpEnabled;
  if (value() > minimum_) enabled |= StepDownEnabled;
  return enabled;
}

// Whatever arrives by pasting stays, as typed text would; only typing is filtered.
QValidator::State SpinEdit::validate(QString&, int&) const {
  return QValidator::Acceptable;
}

bool SpinEdit::refusesTyped(const QKeyEvent& event) const {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return true;
  // With Ctrl or Alt a key is a command (paste, undo), not a typed character.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString typed = event.text();
  if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
  const QChar decimalPoint = locale().decimalPoint().at(0);
  for (const QChar c : typed) {
    if (!c.isDigit() && c != '+' && c != '-' && c != decimalPoint) return true;
  }
  const QLineEdit& edit = *lineEdit();
  // Typing replaces the selection: with maxLength 3 and "100" in the box, a digit typed over one
  // selected digit gives 3 - 1 + 1 = 3 and passes, but 4 without a selection, which is refused.
  return edit.text().size() - edit.selectedText().size() + typed.size() > edit.maxLength();
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  if (refusesTyped(*event)) {
    QApplication::beep();
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  // A text that is no integer reads as the minimum, so it counts as in range and stays; 150 with a
  // maximum of 100 becomes 100.
  const int inRange = std::clamp(value(), minimum_, maximum_);
  if (inRange != value()) setText(QString::number(inRange));
}

void PairWithSlider(SpinEdit& spin, QSlider& slider) {
  slider.setRange(spin.minimum(), spin.maximum());
  // With a range of 0 to 100, typing 150 moves the slider from 40 to 100, which writes 100 into
  // the box; a slider already at 100 emits nothing, so 150 stays.
  QObject::connect(&spin, &SpinEdit::textChanged, &slider,
                   [&spin, &slider] { slider.setValue(spin.value()); });
  QObject::connect(&slider, &QSlider::valueChanged, &spin,
                   [&spin](int position) { spin.setText(QString::number(position)); });
}

}  // namespace morvane
