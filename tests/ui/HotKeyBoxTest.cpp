/*
 * Sends made-up key events to a HotKeyBox and checks the number and the text it makes of them. The
 * helpers press and release deliver each event synchronously, so a result can be read on the very
 * next line. The fake keyboard's table turns a hardware keycode into a virtual key, which is the
 * low byte of the value, with the modifier bits above it. QtTest runs init before each test
 * function and each data row, so the table is filled afresh every time.
 */
#include <QtTest>

#include "fakes/FakeKeyboardKeys.h"
#include "ui/HotKeyBox.h"

namespace morvane {

namespace {
constexpr unsigned kKeycodeA = 38;
constexpr unsigned kKeycodeF12 = 96;
constexpr unsigned kKeycodePrint = 107;
constexpr unsigned kKeycodeHome = 110;
// Has no entry in the table that init fills, so no virtual key belongs to it.
constexpr unsigned kKeycodeUnknown = 200;
}  // namespace

class HotKeyBoxTest : public QObject {
  Q_OBJECT

 private:
  FakeKeyboardKeys keys_;

  // A press as the X11 platform delivers it: the hardware keycode travels as the scan code.
  static void press(QWidget& box, int qtKey, Qt::KeyboardModifiers modifiers, unsigned keycode) {
    // The native virtual key stays 0, so the keycode can be translated only through keys_.
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, keycode, 0, 0);
    QCoreApplication::sendEvent(&box, &event);
  }
  static void release(QWidget& box, int qtKey, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyRelease, qtKey, modifiers, 0, 0, 0);
    QCoreApplication::sendEvent(&box, &event);
  }

 private slots:
  void init() {
    keys_.virtualKeys = {
        {kKeycodeA, 0x41}, {kKeycodeF12, 0x7B}, {kKeycodePrint, 0x2C}, {kKeycodeHome, 0x24}};
  }

  void recordsTheValueOfACombination_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<unsigned>("keycode");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    // Ctrl is 0x4000 and Shift 0x2000, so with F12's 0x7B the value is 0x607B; Alt is 0x8000.
    QTest::newRow("Ctrl+Shift+F12")
        << int(Qt::Key_F12) << (ctrl | shift) << kKeycodeF12 << 0x607B << "Ctrl+Shift+VK7B";
    QTest::newRow("Alt+Print") << int(Qt::Key_Print) << alt << kKeycodePrint << 0x802C
                               << "Alt+VK2C";
    QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A) << (ctrl | alt) << kKeycodeA << 0xC041
                                << "Ctrl+Alt+A";
    QTest::newRow("Print alone") << int(Qt::Key_Print) << 0 << kKeycodePrint << 0x2C << "VK2C";
    // Shift without Ctrl or Alt is not recorded: 0x41 is expected, not 0x2041.
    QTest::newRow("Shift only is dropped") << int(Qt::Key_A) << shift << kKeycodeA << 0x41 << "A";
    QTest::newRow("Windows key has no bit")
        << int(Qt::Key_A) << int(Qt::MetaModifier) << kKeycodeA << 0x41 << "A";
  }
  void recordsTheValueOfACombination() {
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(unsigned, keycode);
    QFETCH(int, value);
    QFETCH(QString, text);
    HotKeyBox box(keys_, nullptr);
    QSignalSpy edited(&box, &HotKeyBox::valueEdited);
    press(box, qtKey, Qt::KeyboardModifiers(modifiers), keycode);
    QCOMPARE(int(box.value()), value);
    QCOMPARE(box.text(), text);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.at(0).at(0).value<TShortCut>(), TShortCut(value));
  }

  void deleteClearsAndUnknownKeysChangeNothing() {
    HotKeyBox box(keys_, nullptr);
    box.setValue(0x607B);
    press(box, Qt::Key_Z, Qt::ControlModifier, kKeycodeUnknown);
    QCOMPARE(int(box.value()), 0x607B);
    // Keycode 119 is not in the table either, so Delete has to be recognised by its Qt key.
    press(box, Qt::Key_Delete, Qt::NoModifier, 119);
    QCOMPARE(int(box.value()), 0);
    QCOMPARE(box.text(), QString("なし"));
  }

  // While only modifiers are held the box shows them; letting go shows the value again.
  void heldModifiersAreShownUntilReleased() {
    HotKeyBox box(keys_, nullptr);
    box.setValue(0x41);
    // The event does not yet list Ctrl among its modifiers, so the box has to add the key being
    // pressed itself.
    press(box, Qt::Key_Control, Qt::NoModifier, 37);
    QCOMPARE(box.text(), QString("Ctrl+"));
    press(box, Qt::Key_Shift, Qt::ControlModifier, 50);
    QCOMPARE(box.text(), QString("Ctrl+Shift+"));
    // A release still lists the released key among its modifiers, so the box has to take that key
    // away itself.
    release(box, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    release(box, Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("A"));
    QCOMPARE(int(box.value()), 0x41);
  }

  // A loaded value keeps every bit, and a navigation key shows as itself with its modifiers.
  void loadedValuesAreShownAsTheyStand() {
    HotKeyBox box(keys_, nullptr);
    // 0x2024 is Shift (0x2000) with 0x24. A loaded value keeps the lone Shift that a typed one
    // would lose.
    box.setValue(0x2024);
    QCOMPARE(box.text(), QString("Shift+VK24"));
    // Bit 0x0100 is no modifier the text shows, yet it must survive in the value.
    box.setValue(0x0141);
    QCOMPARE(int(box.value()), 0x0141);
    QCOMPARE(box.text(), QString("A"));
  }

  // The dialog's accelerators must not take a combination typed into the box.
  void combinationsAreNotTakenAsShortcuts() {
    HotKeyBox box(keys_, nullptr);
    QKeyEvent altA(QEvent::ShortcutOverride, Qt::Key_A, Qt::AltModifier);
    QCoreApplication::sendEvent(&box, &altA);
    QVERIFY(altA.isAccepted());
    QKeyEvent tab(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::NoModifier);
    // Qt events start out accepted, so this one is ignored first; otherwise an event the box left
    // alone would look taken.
    tab.ignore();
    QCoreApplication::sendEvent(&box, &tab);
    QVERIFY(!tab.isAccepted());
  }
};

}  // namespace morvane

QTEST_MAIN(morvane::HotKeyBoxTest)
#include "HotKeyBoxTest.moc"
