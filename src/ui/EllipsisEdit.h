#pragma once

#include <QLineEdit>

class QToolButton;

namespace morvane {

// A one-line edit with a button showing three dots at its right end. The button and Ctrl+Enter
// raise `buttonClicked`; a plain Enter does nothing.
class EllipsisEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit EllipsisEdit(QWidget* parent);

 signals:
  void buttonClicked();
  void doubleClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* button_;
};

}  // namespace morvane
