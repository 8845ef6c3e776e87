#pragma once

#include <QAbstractSpinBox>

class QSlider;

namespace morvane {

// A numeric box with up and down buttons whose text is the setting, kept as typed: a text that
// is no integer counts as the minimum, and a value outside the range stays until the box loses
// the focus. Typed characters are limited to digits, signs and the decimal separator, and to
// `maxLength` of them; the buttons, Up and Down step by 1 within the range.
class SpinEdit final : public QAbstractSpinBox {
  Q_OBJECT

 public:
  SpinEdit(int minimum, int maximum, int maxLength, QWidget* parent);

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // The text read as an integer, or the minimum.
  int value() const;
  void setText(const QString& text);

  void stepBy(int steps) override;

 signals:
  // Any change of the text: typed, stepped or set.
  void textChanged(const QString& text);

 protected:
  StepEnabled stepEnabled() const override;
  QValidator::State validate(QString& input, int& position) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool refusesTyped(const QKeyEvent& event) const;

  int minimum_;
  int maximum_;
};

// Keeps a slider with a spin box: each change of the box's text moves the slider to the box's
// value (the slider keeps to its own range), and each move of the slider, by the box or by hand,
// writes the position into the box. The exchange stops once the position no longer changes.
void PairWithSlider(SpinEdit& spin, QSlider& slider);

}  // namespace morvane
