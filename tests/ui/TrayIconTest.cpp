/*
 * Builds a TrayIcon on a TrayMenuModel and checks the Qt objects it makes from it: the menu's
 * actions, their pictures, the menu's style and the tool tip. Changes go from the model to the
 * menu through menuChanged(), and a triggered action comes back through the first callback under
 * its object name. Those object names are also how the tests find single actions.
 */
#include <QtTest>

#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "ui/TrayIcon.h"

namespace morvane {
namespace {

// A desktop set to hide the accelerator underlines until Alt is pressed.
class HidingUnderlines final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    // Only this hint is answered here; the others go on to the base style, so the menu is
    // otherwise laid out as usual.
    if (hint == SH_UnderlineShortcut) return 0;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

}  // namespace

class TrayIconTest : public QObject {
  Q_OBJECT

 private:
  // Hidden entries stay in actions(), so the size of that list says nothing about what the user
  // sees.
  static int visibleEntries(QMenu& menu) {
    int count = 0;
    for (QAction* action : menu.actions()) count += action->isVisible() ? 1 : 0;
    return count;
  }

 private slots:
  void menuFollowsTheModel() {
    TrayMenuModel model;
    std::vector<std::string> clicked;
    TrayIcon tray(model, {[&](const std::string& name) { clicked.push_back(name); },
                          [](MouseButton) {}, [] {}});
    QCOMPARE(tray.menu().actions().size(), 15);
    QCOMPARE(visibleEntries(tray.menu()), 10);
    // Both changes are made in the model first, then menuChanged() brings the menu into line. The
    // five hidden entries appear, 10 + 5 = 15, and index 2 checks PNGMode.
    model.ShowModesMenu(true);
    model.UpdateModesMenu(2);
    tray.menuChanged();
    QCOMPARE(visibleEntries(tray.menu()), 15);
    auto* png = tray.menu().findChild<QAction*>("PNGMode");
    QVERIFY(png && png->isChecked());
    QCOMPARE(png->text(), QString("PNG"));
    QVERIFY(!tray.menu().findChild<QAction*>("CapUnDo")->isEnabled());
    tray.menu().findChild<QAction*>("Exit1")->trigger();
    QCOMPARE(clicked, std::vector<std::string>{"Exit1"});
  }

  void commandItemsCarryTheirPictures() {
    TrayMenuModel model;
    TrayIcon tray(model, {[](const std::string&) {}, [](MouseButton) {}, [] {}});
    const QStringList pictured{"OpenFolder", "CapUnDo",   "MorvaneS1", "Contents1",
                               "GoWeb",      "VersionA1", "Exit1"};
    for (QAction* action : tray.menu().actions()) {
      const bool hasPicture = !action->icon().isNull();
      // Compared both ways: an action in the list without a picture fails, and so does one with a
      // picture that is not listed.
      QCOMPARE(hasPicture, pictured.contains(action->objectName()));
      // QIcon may hand back a smaller pixmap than it was asked for, so an exact size shows that
      // the picture is not below 16 x 16.
      if (hasPicture) QCOMPARE(action->icon().pixmap(16, 16).size(), QSize(16, 16));
    }
  }

  void menuUnderlinesItsAcceleratorsWhateverTheDesktopSays() {
    // setStyle deletes the application's previous style, so its name is kept, not its pointer, to
    // set it again at the end.
    const QString desktopStyle = QApplication::style()->name();
    QApplication::setStyle(new HidingUnderlines);
    {
      // The inner block destroys the tray and its menu before the application's style is replaced
      // again.
      TrayMenuModel model;
      TrayIcon tray(model, {[](const std::string&) {}, [](MouseButton) {}, [] {}});
      QStyle* style = tray.menu().style();
      QStyleOptionMenuItem item;
      item.initFrom(&tray.menu());
      // The application's style answers 0 at this point, so a 1 can only come from the style given
      // to the menu.
      QCOMPARE(style->styleHint(QStyle::SH_UnderlineShortcut, &item, &tray.menu()), 1);
    }
    QApplication::setStyle(desktopStyle);
  }

  void hintIsCutAtACharacterBoundary() {
    TrayMenuModel model;
    TrayIcon tray(model, {[](const std::string&) {}, [](MouseButton) {}, [] {}});
    std::string hint = "Morvane - Save mode:PNG";
    tray.setHint(hint);
    QCOMPARE(tray.icon().toolTip(), QString("Morvane - Save mode:PNG"));
    // 125 + 3 = 128 bytes, one over the limit of 127. Cutting there would keep two of the
    // character's three bytes, so the whole character goes and 125 remain.
    std::string longHint(125, 'a');
    longHint += "表";  // three bytes: bytes 126..128 would be split at 127
    tray.setHint(longHint);
    QCOMPARE(tray.icon().toolTip(), QString(125, 'a'));
  }
};

}  // namespace morvane

QTEST_MAIN(morvane::TrayIconTest)
#include "TrayIconTest.moc"
