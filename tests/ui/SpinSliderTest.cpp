/*
 * Drives a SpinEdit in a real window, alone or paired with a QSlider, through key presses, a
 * paste, steps and focus changes. Private slots are the tests; each builds its own Pair and
 * compares the box's text and the slider's value after the input. Out-of-range text is corrected
 * on two paths: a slider that moves writes its clamped value back at once, while text that moves
 * no slider stays as typed until the focus leaves the box.
 */
#include <QtTest>

#include <QClipboard>
#include <QLineEdit>
#include <QSlider>

#include "ui/SpinEdit.h"

namespace morvane {

class SpinSliderTest : public QObject {
  Q_OBJECT

 private:
  // A spin box, with its slider unless it stands alone, in a window so focus can come and go.
  enum Slider { kAlone, kPaired };
  // The window is the parent of the three widgets and deletes them, so the raw pointers hold for
  // as long as the Pair lives.
  struct Pair {
    QWidget window;
    SpinEdit* spin;
    QSlider* slider;
    QLineEdit* other;

    Pair(int minimum, int maximum, int maxLength, const QString& text, Slider paired = kPaired) {
      spin = new SpinEdit(minimum, maximum, maxLength, &window);
      slider = new QSlider(Qt::Horizontal, &window);
      other = new QLineEdit(&window);
      other->move(0, 40);
      // Paired before setText, so the starting text already goes through the pairing: "85" puts
      // the slider at 85.
      if (paired == kPaired) PairWithSlider(*spin, *slider);
      spin->setText(text);
      window.show();
      window.activateWindow();
      // A widget gets the keyboard focus only in an active window, so the box asks for it after
      // this wait.
      QVERIFY(QTest::qWaitForWindowActive(&window));
      spin->setFocus();
    }
    void typeOver(const QString& text) {
      spin->selectAll();
      QTest::keyClicks(spin, text);
    }
    void leave() {
      other->setFocus();
      // Runs the event loop until the focus has gone, so callers can compare the corrected text
      // straight after leave().
      QTRY_VERIFY(!spin->hasFocus());
    }
  };

 private slots:
  void typedTextMovesTheSliderAndTheSliderWritesBack() {
    Pair jpeg(1, 100, 3, "85");
    QCOMPARE(jpeg.slider->value(), 85);
    // The slider is still below 100 before the last key. Clamping 150 to 100 therefore moves it,
    // and the move replaces the typed text with "100".
    jpeg.typeOver("150");
    QCOMPARE(jpeg.slider->value(), 100);
    QCOMPARE(jpeg.spin->text(), QString("100"));
    jpeg.slider->setValue(40);
    QCOMPARE(jpeg.spin->text(), QString("40"));
  }

  // The slider already stands at 100, so it does not move and the box keeps the text until it
  // loses the focus.
  void pastedValueOutOfRangeStaysUntilFocusLeaves() {
    Pair jpeg(1, 100, 3, "100");
    QGuiApplication::clipboard()->setText("150");
    jpeg.spin->selectAll();
    QTest::keyClick(jpeg.spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(jpeg.spin->text(), QString("150"));
    QCOMPARE(jpeg.slider->value(), 100);
    jpeg.leave();
    QCOMPARE(jpeg.spin->text(), QString("100"));
  }

  void loneMinusCountsAsTheMinimum() {
    Pair png(0, 9, 1, "9");
    // The minus sign counts as 0, so the slider goes from 9 to 0 and that move writes "0" over it.
    png.typeOver("-");
    QCOMPARE(png.slider->value(), 0);
    QCOMPARE(png.spin->text(), QString("0"));
    // With the slider already at 0 nothing moves, and the text stays as typed.
    png.typeOver("-");
    QCOMPARE(png.spin->text(), QString("-"));
    QCOMPARE(png.spin->value(), 0);
  }

  void onlyNumberCharactersAreTypedUpToTheLimit() {
    Pair idle(0, 1439, 4, "0", kAlone);
    // The letters and the space are dropped, leaving 1, 2 and 3. The input has both '.' and ',' so
    // that the locale's decimal point is among them; it becomes the fourth character, and the
    // limit of 4 keeps out the rest.
    idle.typeOver("1a2 b3.,-+45");
    QCOMPARE(idle.spin->text(), QString("123.").replace('.', idle.spin->locale().decimalPoint()));
    idle.typeOver("12");
    QTest::keyClick(idle.spin, Qt::Key_Return);
    QCOMPARE(idle.spin->text(), QString("12"));
  }

  void stepsStayInsideTheRange() {
    Pair png(0, 9, 1, "8");
    QTest::keyClick(png.spin, Qt::Key_Up);
    QCOMPARE(png.spin->text(), QString("9"));
    QTest::keyClick(png.spin, Qt::Key_Up);
    QCOMPARE(png.spin->text(), QString("9"));
    // 9 - 20 would be -11; the step ends at the minimum 0 and takes the slider with it.
    png.spin->stepBy(-20);
    QCOMPARE(png.spin->text(), QString("0"));
    QCOMPARE(png.slider->value(), 0);
    // Text that is no number steps from the minimum: 1 + 1 gives "2".
    Pair jpeg(1, 100, 3, "x");
    QTest::keyClick(jpeg.spin, Qt::Key_Up);
    QCOMPARE(jpeg.spin->text(), QString("2"));
  }

  void outOfRangeTextReturnsToTheNearestBoundOnFocusLoss() {
    Pair idle(0, 1439, 4, "0", kAlone);
    // No slider is paired here, so 9999 stays in the box until leave() brings it down to 1439; -5
    // goes up to 0 in the same way.
    idle.typeOver("9999");
    QCOMPARE(idle.spin->text(), QString("9999"));
    idle.leave();
    QCOMPARE(idle.spin->text(), QString("1439"));
    idle.spin->setFocus();
    idle.typeOver("-5");
    idle.leave();
    QCOMPARE(idle.spin->text(), QString("0"));
  }
};

}  // namespace morvane

QTEST_MAIN(morvane::SpinSliderTest)
#include "SpinSliderTest.moc"
