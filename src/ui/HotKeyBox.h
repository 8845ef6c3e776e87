#pragma once

#include <QLineEdit>

#include "platform/KeyboardKeys.h"
#include "platform/ShortCut.h"

namespace morvane {

// Shows and records a hot-key value: the key pressed with Ctrl or Alt is recorded with every
// modifier held, a key alone or with Shift only is recorded without modifiers, Delete clears the
// box. While only modifiers are held the box shows them, waiting for the key.
class HotKeyBox final : public QLineEdit {
  Q_OBJECT

 public:
  HotKeyBox(const KeyboardKeys& keys, QWidget* parent);

  TShortCut value() const { return value_; }
  // Shows `value` as it stands (bits the box never records included); no signal.
  void setValue(TShortCut value);

  // The text the box shows for `value`: "なし" for no key, else the modifiers and the key's name.
  static QString textOf(TShortCut value, const KeyboardKeys& keys);

 signals:
  void valueEdited(TShortCut value);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void record(TShortCut value);
  void showHeldModifiers(Qt::KeyboardModifiers held);

  const KeyboardKeys& keys_;
  TShortCut value_ = 0;
};

}  // namespace morvane
