/*
 * Builds the real SettingsDialog over a fresh CaptureSettings and drives it through its controls,
 * checking looks, layout, focus order and behaviour. Controls are looked up by object name, which
 * for a setting's control is the setting's own name. Changes made in a control are expected in the
 * settings at once, while changes made to the settings show only after reloadSettings. The
 * dialog's actions merely raise counters in the fixture, so a test can tell which ran and how
 * often. Tests that depend on focus, visibility or layout call showActive first.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <map>

#include "fakes/FakeKeyboardKeys.h"
#include "ui/EllipsisEdit.h"
#include "ui/HotKeyBox.h"
#include "ui/LineListBox.h"
#include "ui/RadioGroup.h"
#include "ui/SettingsDialog.h"
#include "ui/common/SettingsLayout.h"
#include "ui/SpinEdit.h"

namespace morvane {

class SettingsDialogTest : public QObject {
  Q_OBJECT

 private:
  // Members are built in this order and destroyed in reverse, so the settings, keys and counters
  // exist before the dialog that uses them and outlive it.
  struct Fixture {
    CaptureSettings settings;
    FakeKeyboardKeys keys;
    std::map<std::string, int> calls;
    SettingsDialog dialog;

    // The callbacks are matched to the dialog's actions by position, so their order here has to
    // follow that of the structure they fill.
    Fixture()
        : dialog(settings, keys,
                 {[this] { ++calls["ok"]; }, [this] { ++calls["cancel"]; },
                  [this] { ++calls["saveFolderButton"]; }, [this] { ++calls["soundFileButton"]; },
                  [this] { ++calls["soundFileDblClick"]; }, [this] { ++calls["modesClick"]; }}) {}

    template <typename Widget>
    Widget& find(const char* name) {
      // The search covers all descendants and needs both the type and the name to match. A miss
      // aborts the whole run, so callers never get a null reference.
      auto* widget = dialog.findChild<Widget*>(name);
      if (!widget) qFatal("no control %s", name);
      return *widget;
    }
    void showActive() {
      dialog.showSettings();
      // Qt gives the keyboard focus only to a widget in the active window, so tests with keys or
      // focus would be unreliable without this wait.
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    void showPage(const char* name) { dialog.pages().setCurrentWidget(&find<QWidget>(name)); }
  };

  static std::vector<QString> focusChainOf(QWidget& page) {
    std::vector<QString> names;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // page and leaves out widgets that lie elsewhere.
    for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain()) {
      if (!page.isAncestorOf(w) || w->focusPolicy() == Qt::NoFocus) continue;
      if (qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;  // the box's own edit
      // A radio group takes the focus through its buttons.
      QWidget* named = qobject_cast<QRadioButton*>(w) ? w->parentWidget() : w;
      // Neighbouring entries with one name are merged: a radio group with three buttons gives its
      // name once, not three times.
      if (names.empty() || names.back() != named->objectName())
        names.push_back(named->objectName());
    }
    return names;
  }

 private slots:
  void formIsAFixedDialogWithoutTitleBarButtons() {
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QString("Morvane - Setup"));
    QCOMPARE(f.dialog.size(), QSize(454, 320));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    QCOMPARE(f.dialog.minimumSize(), f.dialog.maximumSize());
    const Qt::WindowFlags flags = f.dialog.windowFlags();
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowSystemMenuHint)));
    QStringList captions;
    for (int i = 0; i < f.dialog.pages().count(); ++i) captions << f.dialog.pages().tabText(i);
    QCOMPARE(captions, QStringList({"基本設定", "詳細設定", "例外処理", "確認音", "特殊設定"}));
    QCOMPARE(f.dialog.pages().currentIndex(), 0);
    // As a default or auto-default button, OK could be pressed by Return typed in another control.
    QVERIFY(!f.find<QPushButton>("bOK").autoDefault() && !f.find<QPushButton>("bOK").isDefault());
  }

  // Each setting has a control of its kind showing the setting's default.
  void everySettingHasItsControlShowingTheDefault() {
    Fixture f;
    // Walks the whole settings table, so a new field needs a control of the right type under its
    // name or this test aborts. Names are passed on as C strings and must therefore end with a
    // zero.
    for (const FieldInfo& info : kFields) {
      const char* name = info.name.data();
      const Field field = info.field;
      switch (info.kind) {
        case FieldKind::Boolean:
          QCOMPARE(f.find<QCheckBox>(name).isChecked(), f.settings.flag(field));
          break;
        case FieldKind::ShortCut:
          QCOMPARE(f.find<HotKeyBox>(name).value(), TShortCut(0));
          break;
        case FieldKind::Index:
          QCOMPARE(f.find<RadioGroup>(name).index(), f.settings.index(field));
          // One button for each item the field allows, so the table and the layout cannot drift
          // apart.
          QCOMPARE(int(f.find<RadioGroup>(name).findChildren<QRadioButton*>().size()),
                   info.itemCount());
          break;
        case FieldKind::Number: {
          auto& spin = f.find<SpinEdit>(name);
          QCOMPARE(spin.text().toStdString(), std::string(info.defaultText));
          QCOMPARE(spin.minimum(), info.minimum);
          QCOMPARE(spin.maximum(), info.maximum);
          break;
        }
        case FieldKind::Text:
          QVERIFY(f.find<QLineEdit>(name).text().isEmpty());
          break;
        case FieldKind::Lines:
          QVERIFY(f.find<LineListBox>(name).toPlainText().isEmpty());
          break;
        // These fields have no control to look up; the dialog's left position is one of them.
        case FieldKind::Integer:
          break;
      }
    }
    // The sliders are not looked up through the table. They mirror the number boxes sbCompress and
    // PNGCompLevel, so they must start at the same defaults.
    QCOMPARE(f.find<QSlider>("tbCompress").value(), 85);
    QCOMPARE(f.find<QSlider>("PNGCompLevelBar").value(), 9);
  }

  void toolTipsOnlyWhereTheyHelp() {
    Fixture f;
    QStringList withTips;
    for (QWidget* widget : f.dialog.findChildren<QWidget*>()) {
      if (!widget->toolTip().isEmpty()) withTips << widget->objectName();
    }
    // Sorted so that the comparison does not depend on the order in which the widgets were
    // created.
    withTips.sort();
    QCOMPARE(withTips, QStringList({"CaptureKey", "CaptureKey2", "CaptureKey3", "CaptureKey4",
                                    "DisableTitles", "ShellExec", "SoundFile", "SoundFiles"}));
    QCOMPARE(
        f.find<HotKeyBox>("CaptureKey3").toolTip(),
        QString("画面の取り込みに使用するキーを指定します。Delキーは登録したキーの解除です。"));
  }

  // Every text is drawn whole: its font has each of its characters, it fits its control, and a
  // label stays clear of the controls beside it.
  void textsAreWholeInTheDesignFont() {
    Fixture f;
    // The mouse capture group is hidden without this, and its texts have to fit as well.
    f.dialog.setMouseCaptureAvailable(true);
    // QFontInfo tells the font really in use, not the one asked for, so a machine without this
    // font fails here instead of giving misleading widths below.
    QCOMPARE(QFontInfo(f.dialog.font()).family(), QString("IPAPGothic"));
    for (const PageLayout& page : SettingsPages()) {
      for (const ControlLayout& entry : page.controls) {
        // The length is passed along because a string view need not end with a zero.
        QStringList texts{QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size()))};
        for (std::string_view item : entry.items)
          texts << QString::fromUtf8(item.data(), item.size());
        for (const QString& text : texts) {
          const QFontMetrics metrics(f.dialog.font());
          for (const QChar c : text) {
            if (!metrics.inFont(c)) QFAIL(qPrintable(entry.name.data() + QString(": ") + c));
          }
        }
      }
    }
    // Each page as the user sees it, laid out.
    f.showActive();
    for (int i = 0; i < f.dialog.pages().count(); ++i) {
      // A page has to be the current one to be shown and laid out; until then its geometry means
      // little.
      f.dialog.pages().setCurrentIndex(i);
      QWidget* page = f.dialog.pages().widget(i);
      // Geometry is relative to the parent, so a label is compared only with its direct siblings.
      for (auto* label : page->findChildren<QLabel*>()) {
        for (auto* other :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          // A check box without caption stands just left of the label that names it.
          auto* box = qobject_cast<QCheckBox*>(other);
          if (other == label || (box && box->text().isEmpty())) continue;
          QVERIFY2(!label->geometry().intersects(other->geometry()),
                   qPrintable(label->objectName() + " runs into " + other->objectName()));
        }
      }
      for (auto* button : page->findChildren<QAbstractButton*>()) {
        if (button->objectName() == "ellipsis") continue;
        // A button narrower than its size hint would cut off its caption.
        QVERIFY2(button->sizeHint().width() <= button->width(),
                 qPrintable(button->parentWidget()->objectName() + " " + button->text()));
      }
    }
  }

  void tabOrderFollowsTheDesign() {
    Fixture f;
    QCOMPARE(
        focusChainOf(f.find<QWidget>("Setup1")),
        std::vector<QString>({"UseHotkey1", "CaptureKey", "SaveFolder", "SaveFile",
                              "GraphicFileFormat", "ClientName", "IncludeCursor", "ActiveWindow",
                              "ClientOnly", "ClipSave", "Sepia", "TrueColor", "ViewModesMenu"}));
    QCOMPARE(focusChainOf(f.find<QWidget>("Setup2")),
             std::vector<QString>({"UseHotkey2", "CaptureKey2", "UseHotkey3", "CaptureKey3",
                                   "UseHotkey4", "CaptureKey4", "NameRule", "cbProgressive",
                                   "sbCompress", "tbCompress", "PNGCompLevel", "PNGCompLevelBar",
                                   "AutoEndTime", "ShellExec"}));
    // The page lists stop at the page's edge, so the step from OK to Cancel is checked on its own.
    QCOMPARE(f.find<QWidget>("bOK").nextInFocusChain(), &f.find<QWidget>("bCancel"));
  }

  void acceleratorMovesTheFocusToTheLabelsControl() {
    Fixture f;
    f.showActive();
    QTest::keyClick(&f.dialog, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(f.find<QWidget>("SaveFolder").hasFocus());
    // The second page must be in front first, since a label's accelerator works only while the
    // label is visible.
    f.showPage("Setup2");
    QTest::keyClick(&f.dialog, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(f.find<QWidget>("ShellExec").hasFocus());
  }

  // A change is in the settings the moment it is made; a reload shows the settings again.
  void controlsEditTheSettingsLive() {
    Fixture f;
    f.showActive();
    f.find<QCheckBox>("ClipSave").click();
    QVERIFY(f.settings.flag(Field::ClipSave));
    f.find<QLineEdit>("SaveFile").setFocus();
    QTest::keyClicks(&f.find<QLineEdit>("SaveFile"), "shot");
    QCOMPARE(f.settings.text(Field::SaveFile), std::string("shot"));
    // The buttons of a group are named "item" and their index, so item1 must store 1.
    f.find<RadioGroup>("NameRule").findChild<QRadioButton*>("item1")->click();
    QCOMPARE(f.settings.index(Field::NameRule), 1);
    f.find<QSlider>("tbCompress").setValue(30);
    QCOMPARE(f.settings.text(Field::sbCompress), std::string("30"));
    // Typed beyond the range, the box shows the slider's bound, and so does the setting.
    f.find<SpinEdit>("sbCompress").setText("150");
    // Typing 150 must store "100", not the raw text, so that the box, the slider and the setting
    // agree.
    QCOMPARE(f.settings.text(Field::sbCompress), std::string("100"));
    f.find<LineListBox>("DisableTitles").setPlainText("メモ帳\nterm");
    QCOMPARE(f.settings.lines(Field::DisableTitles), (std::vector<std::string>{"メモ帳", "term"}));

    // From here on the direction is reversed: the settings change directly, and the controls
    // follow at the reload.
    f.settings.setFlag(Field::ClipSave, false);
    f.settings.setShortCut(Field::CaptureKey2, 0xC041);
    // An index of -1 stands for a group with no button chosen, and the reload must not turn it
    // into 0.
    f.settings.setIndex(Field::GraphicFileFormat, -1);
    f.settings.setText(Field::PNGCompLevel, "3");
    f.settings.setLines(Field::SoundFiles, {"a.wav", ""});
    f.settings.setInteger(Field::MorvaneSetupLeft, 40);
    f.dialog.reloadSettings();
    QVERIFY(!f.find<QCheckBox>("ClipSave").isChecked());
    QCOMPARE(f.find<HotKeyBox>("CaptureKey2").text(), QString("Ctrl+Alt+A"));
    QCOMPARE(f.find<RadioGroup>("GraphicFileFormat").index(), -1);
    QCOMPARE(f.find<QSlider>("PNGCompLevelBar").value(), 3);
    QCOMPARE(f.find<LineListBox>("SoundFiles").toPlainText(), QString("a.wav\n"));
    // Showing the list must not write it back shortened: the text "a.wav\n" still means two lines,
    // the second one empty.
    QCOMPARE(f.settings.lines(Field::SoundFiles), (std::vector<std::string>{"a.wav", ""}));
    // The window system may move the window later, so the position is polled.
    QTRY_COMPARE(f.dialog.x(), 40);
  }

  // An empty line added behind the dialog's back stays in the list when the box shows it.
  void emptyLineAddedToAnEmptyListIsKept() {
    Fixture f;
    // A list of one empty line and a list of no lines both show as empty text. Storing the box's
    // text again during the reload would therefore lose the line.
    f.settings.setLines(Field::SoundFiles, {""});
    f.dialog.reloadSettings();
    QCOMPARE(f.settings.lines(Field::SoundFiles), std::vector<std::string>{""});
  }

  void buttonsAndClicksReachTheirActions() {
    Fixture f;
    f.showActive();
    f.find<QPushButton>("bOK").click();
    f.find<QPushButton>("bCancel").click();
    f.find<RadioGroup>("GraphicFileFormat").findChild<QRadioButton*>("item2")->click();
    QCOMPARE(f.settings.index(Field::GraphicFileFormat), 2);
    f.find<RadioGroup>("PRIORITY").findChild<QRadioButton*>("item0")->click();
    f.find<RadioGroup>("SoundMode").findChild<QRadioButton*>("item1")->click();
    // Comparing the whole map also proves that no other action ran. The three radio clicks give
    // only two modesClick calls.
    QCOMPARE(f.calls, (std::map<std::string, int>{{"ok", 1}, {"cancel", 1}, {"modesClick", 2}}));

    f.showPage("Setup1");
    auto& folder = f.find<EllipsisEdit>("SaveFolder");
    folder.findChild<QAbstractButton*>("ellipsis")->click();
    folder.setFocus();
    QTest::keyClick(&folder, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&folder, Qt::Key_Return);
    // One call comes from the ellipsis button, and the two key presses together add just one more.
    QCOMPARE(f.calls["saveFolderButton"], 2);
    f.showPage("TabSheet3");
    auto& sound = f.find<EllipsisEdit>("SoundFile");
    sound.findChild<QAbstractButton*>("ellipsis")->click();
    QTest::mouseDClick(&sound, Qt::LeftButton);
    QCOMPARE(f.calls["soundFileButton"], 1);
    QCOMPARE(f.calls["soundFileDblClick"], 1);
    // OK and Cancel were clicked above, yet the dialog is still open: its buttons only call their
    // actions, and hiding it is left to whoever handles them.
    QVERIFY(f.dialog.isVisible());
  }

  void onlyTheButtonsLeaveTheDialog() {
    Fixture f;
    f.showActive();
    // OK has the focus while Return goes to an edit, so neither the focused button nor a default
    // one may react to it.
    f.find<QWidget>("bOK").setFocus();
    QTest::keyClick(&f.find<QWidget>("SaveFile"), Qt::Key_Return);
    QTest::keyClick(&f.dialog, Qt::Key_Escape);
    QVERIFY(f.calls.empty());
    QVERIFY(f.dialog.isVisible());
    // A window manager's close is a Cancel.
    f.dialog.close();
    QCOMPARE(f.calls, (std::map<std::string, int>{{"cancel", 1}}));
  }

  void mouseCaptureShowsOnlyWithTheMouseHook() {
    Fixture f;
    f.showActive();
    f.showPage("TabSheet1");
    auto& mouse = f.find<RadioGroup>("MouseCapture");
    QVERIFY(!mouse.isVisible());
    // A control on a page in the background is not visible either. This neighbour shows that the
    // page is in front and that the group above is hidden by itself.
    QVERIFY(f.find<RadioGroup>("PRIORITY").isVisible());
    f.dialog.setMouseCaptureAvailable(true);
    QVERIFY(mouse.isVisible() && mouse.isEnabled());
  }

  // Where the desktop tells of no clipboard change, the option says why in a word that fits, and
  // cannot be ticked.
  void clipboardAutoSaveSaysWhyItIsUnavailable() {
    Fixture f;
    f.showActive();
    auto& option = f.find<QCheckBox>("ClipSave");
    // Kept to check that the reason is removed again without a trace once the option is available.
    const QString caption = option.text();
    f.dialog.setClipboardUnavailable("要拡張機能");
    QVERIFY(!option.isEnabled());
    QVERIFY(option.text().endsWith("(要拡張機能)"));
    QVERIFY2(option.sizeHint().width() <= option.width(), qPrintable(option.text()));
    // An empty reason makes the option available again.
    f.dialog.setClipboardUnavailable("");
    QVERIFY(option.isEnabled());
    QCOMPARE(option.text(), caption);
  }

  // Minimised by the system, the dialog leaves the taskbar but stays open (its snapshot and the
  // suspended hot keys with it) until the tray shows it again.
  void minimisedDialogWaitsInTheTrayAndComesBack() {
    Fixture f;
    f.showActive();
    f.dialog.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!f.dialog.isVisible());
    // settingsShown and isVisible differ here: the window is hidden, but the settings still count
    // as open until hideSettings.
    QVERIFY(f.dialog.settingsShown());
    f.dialog.showSettings();
    QVERIFY(f.dialog.isVisible());
    // Making the window visible is not enough; the minimised state has to be cleared too.
    QVERIFY(!f.dialog.isMinimized());
    f.dialog.hideSettings();
    QVERIFY(!f.dialog.settingsShown());
  }

  void rightClickOnTheBackgroundOpensTheSysMenu() {
    Fixture f;
    QMenu sysMenu;
    sysMenu.addAction("閉じる(&X)");
    f.dialog.setSysMenu(&sysMenu);
    f.showActive();
    QWidget& page = f.find<QWidget>("Setup1");
    // The event carries the spot both in the page's coordinates and on the screen. It goes to the
    // page although the menu was given to the dialog, as a real click on the background would.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(300, 200),
                            page.mapToGlobal(QPoint(300, 200)));
    QCoreApplication::sendEvent(&page, &click);
    QTRY_VERIFY(sysMenu.isVisible());
  }
};

}  // namespace morvane

QTEST_MAIN(morvane::SettingsDialogTest)
#include "SettingsDialogTest.moc"
