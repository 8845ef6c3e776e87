#include "ui/HotKeyBox.h"

#include <QApplication>
#include <QKeyEvent>

namespace morvane {
namespace {

constexpr TShortCut kShiftBit = 0x2000;
constexpr TShortCut kCtrlBit = 0x4000;
constexpr TShortCut kAltBit = 0x8000;

bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

Qt::KeyboardModifiers modifierOfKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
      return Qt::ShiftModifier;
    case Qt::Key_Control:
      return Qt::ControlModifier;
    case Qt::Key_Alt:
      return Qt::AltModifier;
    default:
      return Qt::NoModifier;
  }
}

QString modifierText(bool ctrl, bool alt, bool shift) {
  QString text;
  if (ctrl) text += "Ctrl+";
  if (alt) text += "Alt+";
  if (shift) text += "Shift+";
  return text;
}

// A modifier key's own press or release may or may not be counted in the event's modifiers.
Qt::KeyboardModifiers heldAfter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers own = modifierOfKey(event.key());
  return event.type() == QEvent::KeyPress ? event.modifiers() | own : event.modifiers() & ~own;
}

}  // namespace

HotKeyBox::HotKeyBox(const KeyboardKeys& keys, QWidget* parent) : QLineEdit(parent), keys_(keys) {
  setReadOnly(true);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setValue(0);
}

void HotKeyBox::setValue(TShortCut value) {
  value_ = value;
  setText(textOf(value, keys_));
}

QString HotKeyBox::textOf(TShortCut value, const KeyboardKeys& keys) {
  if (value == 0) return QStringLiteral("なし");
  return modifierText(value & kCtrlBit, value & kAltBit, value & kShiftBit) +
         QString::fromStdString(keys.nameOfVirtualKey(value & 0xFFu));
}

// Every combination belongs to the box, so accelerators of the dialog's labels do not take it;
// only Tab keeps moving the focus.
bool HotKeyBox::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void HotKeyBox::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->key() == Qt::Key_Delete) {
    record(0);
    return;
  }
  if (isModifierKey(event->key())) {
    showHeldModifiers(heldAfter(*event));
    return;
  }
  const unsigned virtualKey = keys_.virtualKeyOfKeycode(event->nativeScanCode());
  if (virtualKey == 0) {
    QApplication::beep();
    return;
  }
  const Qt::KeyboardModifiers held = event->modifiers();
  auto value = static_cast<TShortCut>(virtualKey);
  // Shift alone would turn a hot key into a typed capital, so it only counts beside Ctrl or Alt.
  if (held & (Qt::ControlModifier | Qt::AltModifier)) {
    if (held & Qt::ShiftModifier) value |= kShiftBit;
    if (held & Qt::ControlModifier) value |= kCtrlBit;
    if (held & Qt::AltModifier) value |= kAltBit;
  }
  record(value);
}

void HotKeyBox::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (isModifierKey(event->key())) showHeldModifiers(heldAfter(*event));
}

void HotKeyBox::focusOutEvent(QFocusEvent* event) {
  setText(textOf(value_, keys_));
  QLineEdit::focusOutEvent(event);
}

// The box has no menu of its own; the dialog's menu opens instead.
void HotKeyBox::contextMenuEvent(QContextMenuEvent* event) {
  event->ignore();
}

void HotKeyBox::record(TShortCut value) {
  setValue(value);
  emit valueEdited(value);
}

void HotKeyBox::showHeldModifiers(Qt::KeyboardModifiers held) {
  const bool ctrl = held & Qt::ControlModifier;
  const bool alt = held & Qt::AltModifier;
  const bool shift = held & Qt::ShiftModifier;
  setText(ctrl || alt || shift ? modifierText(ctrl, alt, shift) : textOf(value_, keys_));
}

}  // namespace morvane
