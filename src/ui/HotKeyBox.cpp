/*
 * Turns key presses into a hot-key value and shows it as text. The event override claims keys
 * before shortcuts can act on them, then the press and release handlers either show the modifiers
 * held or record a finished combination. The stored value changes only through setValue; the
 * modifier display is temporary and gives way to the stored value on release or loss of focus.
 */
#include "ui/HotKeyBox.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/common/HotKeyRules.h"

namespace morvane {
namespace {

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

HeldModifiers heldOf(Qt::KeyboardModifiers held) {
  return {(held & Qt::ControlModifier) != 0, (held & Qt::AltModifier) != 0,
          (held & Qt::ShiftModifier) != 0};
}

// A modifier key's own press or release may or may not be counted in the event's modifiers.
Qt::KeyboardModifiers heldAfter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers own = modifierOfKey(event.key());
  // If Ctrl goes down while Shift is held and the event reports Shift alone, the result is both;
  // when Ctrl is released, its bit is taken out and Shift remains.
  return event.type() == QEvent::KeyPress ? event.modifiers() | own : event.modifiers() & ~own;
}

}  // namespace

HotKeyBox::HotKeyBox(const KeyboardKeys& keys, QWidget* parent) : QLineEdit(parent), keys_(keys) {
  setReadOnly(true);
  // An input method could otherwise swallow key presses before keyPressEvent sees them.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setValue(0);
}

void HotKeyBox::setValue(TShortCut value) {
  value_ = value;
  setText(textOf(value, keys_));
}

QString HotKeyBox::textOf(TShortCut value, const KeyboardKeys& keys) {
  return QString::fromStdString(ShortCutText(value, keys));
}

// Every combination belongs to the box, so accelerators of the dialog's labels do not take it;
// only Tab keeps moving the focus.
bool HotKeyBox::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) {
      // An accepted override makes Qt deliver the key as an ordinary press instead of running a
      // shortcut.
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void HotKeyBox::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // Tested before any modifier is looked at, so Delete clears the box even with Ctrl or Alt held.
  if (event->key() == Qt::Key_Delete) {
    record(0);
    return;
  }
  if (isModifierKey(event->key())) {
    showHeldModifiers(heldAfter(*event));
    return;
  }
  // The lookup uses the keycode of the physical key rather than the character it types. A key
  // without a virtual key beeps and leaves the value alone.
  const unsigned virtualKey = keys_.virtualKeyOfKeycode(event->nativeScanCode());
  if (virtualKey == 0) {
    QApplication::beep();
    return;
  }
  record(RecordedShortCut(virtualKey, heldOf(event->modifiers())));
}

void HotKeyBox::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (isModifierKey(event->key())) showHeldModifiers(heldAfter(*event));
}

void HotKeyBox::focusOutEvent(QFocusEvent* event) {
  // Focus may leave while modifiers are held, and their release then goes elsewhere; the stored
  // value is shown again here.
  setText(textOf(value_, keys_));
  QLineEdit::focusOutEvent(event);
}

// The box has no menu of its own; the dialog's menu opens instead.
void HotKeyBox::contextMenuEvent(QContextMenuEvent* event) {
  event->ignore();
}

void HotKeyBox::record(TShortCut value) {
  setValue(value);
  // Only the user's own recording signals; setValue called from outside stays silent.
  emit valueEdited(value);
}

void HotKeyBox::showHeldModifiers(Qt::KeyboardModifiers held) {
  const HeldModifiers modifiers = heldOf(held);
  setText(modifiers.any() ? QString::fromStdString(ModifiersText(modifiers)) : textOf(value_, keys_));
}

}  // namespace morvane
