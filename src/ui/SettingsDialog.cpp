#include "ui/SettingsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <stdexcept>

#include "ui/EllipsisEdit.h"
#include "ui/ErrorReport.h"
#include "ui/HotKeyBox.h"
#include "ui/LineListBox.h"
#include "ui/RadioGroup.h"
#include "ui/common/SettingsLayout.h"
#include "ui/SpinEdit.h"

namespace morvane {
namespace {

constexpr int kSliderTickInterval = 10;
// The pages were laid out for a proportional Gothic 12 pixels high; IPA's proportional Gothic,
// which also carries the Japanese glyphs, takes the same room at 11 pixels.
constexpr const char* kFontFamily = "IPAPGothic";
constexpr int kFontPixels = 11;

QString fromBytes(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList itemsOf(const ControlLayout& entry) {
  QStringList items;
  for (std::string_view item : entry.items) items << fromBytes(item);
  return items;
}

QWidget* makeControl(const ControlLayout& entry, const KeyboardKeys& keys, QWidget* parent) {
  const QString caption = fromBytes(entry.caption);
  switch (entry.kind) {
    case ControlKind::Label:
      return new QLabel(caption, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(caption, parent);
    case ControlKind::HotKeyBox:
      return new HotKeyBox(keys, parent);
    case ControlKind::Edit:
      return new QLineEdit(parent);
    case ControlKind::EllipsisEdit:
      return new EllipsisEdit(parent);
    case ControlKind::RadioGroup:
      return new RadioGroup(caption, itemsOf(entry), parent);
    case ControlKind::SpinEdit: {
      const FieldInfo& info = Info(FieldByName(entry.name).value());
      return new SpinEdit(info.minimum, info.maximum, entry.maxLength, parent);
    }
    case ControlKind::Slider: {
      auto* slider = new QSlider(Qt::Horizontal, parent);
      slider->setTickPosition(QSlider::TicksBelow);
      slider->setTickInterval(kSliderTickInterval);
      return slider;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::LineList:
      return new LineListBox(parent);
    case ControlKind::Button: {
      auto* button = new QPushButton(caption, parent);
      // Neither is a default button: Enter does not press OK.
      button->setAutoDefault(false);
      return button;
    }
  }
  throw std::logic_error("unknown control kind");
}

}  // namespace

SettingsDialog::SettingsDialog(CaptureSettings& settings, const KeyboardKeys& keys, Actions actions)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(settings),
      actions_(std::move(actions)) {
  const FormLayout& form = SettingsForm();
  setObjectName("MorvaneSetup");
  setWindowTitle(fromBytes(form.caption));
  QFont designFont(kFontFamily);
  designFont.setPixelSize(kFontPixels);
  setFont(designFont);
  setFixedSize(form.clientWidth, form.clientHeight);

  buildPages(keys);
  for (const ControlLayout& entry : form.buttons) place(entry, keys, this);
  for (const FieldInfo& info : kFields) bindField(info);
  connectActions();
  setMouseCaptureAvailable(false);
  reloadSettings();
}

template <typename Widget>
Widget& SettingsDialog::control(std::string_view name) const {
  auto* widget = findChild<Widget*>(fromBytes(name));
  if (!widget) throw std::logic_error("the dialog has no control " + std::string(name));
  return *widget;
}

// Controls are made in tab order, which is the order their focus follows.
void SettingsDialog::buildPages(const KeyboardKeys& keys) {
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  pages_->setGeometry(0, 0, SettingsForm().pagesWidth, SettingsForm().pagesHeight);
  for (const PageLayout& pageLayout : SettingsPages()) {
    auto* page = new QWidget;
    page->setObjectName(fromBytes(pageLayout.name));
    pages_->addTab(page, fromBytes(pageLayout.caption));
    for (const ControlLayout& entry : pageLayout.controls) {
      place(entry, keys, entry.inside.empty() ? page : &control<QWidget>(entry.inside));
    }
    for (const ControlLayout& entry : pageLayout.controls) {
      if (entry.target.empty()) continue;
      if (entry.kind == ControlKind::Label) {
        control<QLabel>(entry.name).setBuddy(&control<QWidget>(entry.target));
      } else if (entry.kind == ControlKind::Slider) {
        PairWithSlider(control<SpinEdit>(entry.target), control<QSlider>(entry.name));
      }
    }
  }
}

void SettingsDialog::place(const ControlLayout& entry, const KeyboardKeys& keys, QWidget* parent) {
  QWidget* widget = makeControl(entry, keys, parent);
  widget->setObjectName(fromBytes(entry.name));
  widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
  // A label is as wide as its text, whatever the font draws it with.
  if (entry.kind == ControlKind::Label) widget->adjustSize();
  if (!entry.hint.empty()) widget->setToolTip(fromBytes(entry.hint));
}

// Every setting's control writes its field as soon as the user changes it.
void SettingsDialog::bindField(const FieldInfo& info) {
  const Field field = info.field;
  switch (info.kind) {
    case FieldKind::Boolean:
      connect(&control<QCheckBox>(info.name), &QCheckBox::toggled, this,
              [this, field](bool on) { settings_.setFlag(field, on); });
      break;
    case FieldKind::ShortCut:
      connect(&control<HotKeyBox>(info.name), &HotKeyBox::valueEdited, this,
              [this, field](TShortCut key) { settings_.setShortCut(field, key); });
      break;
    case FieldKind::Index:
      connect(&control<RadioGroup>(info.name), &RadioGroup::clicked, this,
              [this, field](int index) { settings_.setIndex(field, index); });
      break;
    case FieldKind::Number: {
      // The slider may have rewritten the text before this runs: the box's text is the value.
      auto& spin = control<SpinEdit>(info.name);
      connect(&spin, &SpinEdit::textChanged, this,
              [this, field, &spin] { settings_.setText(field, spin.text().toStdString()); });
      break;
    }
    case FieldKind::Text:
      connect(&control<QLineEdit>(info.name), &QLineEdit::textEdited, this,
              [this, field](const QString& text) { settings_.setText(field, text.toStdString()); });
      break;
    case FieldKind::Lines: {
      auto& box = control<LineListBox>(info.name);
      // Showing the lines changes the text too; only a text that no longer shows them is new.
      connect(&box, &LineListBox::textChanged, this, [this, field, &box] {
        if (box.toPlainText() != LineListBox::textOf(settings_.lines(field))) {
          settings_.setLines(field, box.lines());
        }
      });
      break;
    }
    case FieldKind::Integer:
      break;  // the dialog's position follows its moves
  }
}

void SettingsDialog::connectActions() {
  const auto run = [](const std::function<void()>& action) {
    return [&action] {
      RunReportingErrors([&] {
        if (action) action();
      });
    };
  };
  connect(&control<QPushButton>("bOK"), &QPushButton::clicked, this, run(actions_.ok));
  connect(&control<QPushButton>("bCancel"), &QPushButton::clicked, this, run(actions_.cancel));
  connect(&control<EllipsisEdit>("SaveFolder"), &EllipsisEdit::buttonClicked, this,
          run(actions_.saveFolderButton));
  connect(&control<EllipsisEdit>("SoundFile"), &EllipsisEdit::buttonClicked, this,
          run(actions_.soundFileButton));
  connect(&control<EllipsisEdit>("SoundFile"), &EllipsisEdit::doubleClicked, this,
          run(actions_.soundFileDblClick));
  connect(&control<RadioGroup>("GraphicFileFormat"), &RadioGroup::clicked, this,
          run(actions_.modesClick));
  connect(&control<RadioGroup>("PRIORITY"), &RadioGroup::clicked, this, run(actions_.modesClick));
}

void SettingsDialog::setMouseCaptureAvailable(bool available) {
  auto& group = control<RadioGroup>("MouseCapture");
  group.setVisible(available);
  group.setEnabled(available);
}

void SettingsDialog::setClipboardUnavailable(const std::string& why) {
  auto& option = control<QCheckBox>("ClipSave");
  if (clipSaveCaption_.isEmpty()) clipSaveCaption_ = option.text();
  option.setEnabled(why.empty());
  // The caption is shortened for the word to fit beside it.
  option.setText(why.empty() ? clipSaveCaption_
                             : "Clipboard自動保存 (" + QString::fromStdString(why) + ")");
}

void SettingsDialog::showSettings() {
  inTray_ = false;
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  // Asked for from the tray menu, the dialog comes up while the menu is still closing; it takes
  // the focus once the menu has let the pointer and keyboard go.
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
  });
}

void SettingsDialog::hideSettings() {
  inTray_ = false;
  hide();
}

bool SettingsDialog::settingsShown() const {
  return isVisible() || inTray_;
}

void SettingsDialog::reloadSettings() {
  for (const FieldInfo& info : kFields) loadField(info);
  move(settings_.integer(Field::MorvaneSetupLeft), settings_.integer(Field::MorvaneSetupTop));
}

void SettingsDialog::loadField(const FieldInfo& info) {
  const Field field = info.field;
  switch (info.kind) {
    case FieldKind::Boolean:
      control<QCheckBox>(info.name).setChecked(settings_.flag(field));
      break;
    case FieldKind::ShortCut:
      control<HotKeyBox>(info.name).setValue(settings_.shortCut(field));
      break;
    case FieldKind::Index:
      control<RadioGroup>(info.name).setIndex(settings_.index(field));
      break;
    case FieldKind::Number:
      control<SpinEdit>(info.name).setText(QString::fromStdString(settings_.text(field)));
      break;
    case FieldKind::Text:
      control<QLineEdit>(info.name).setText(QString::fromStdString(settings_.text(field)));
      break;
    case FieldKind::Lines:
      control<LineListBox>(info.name).setLines(settings_.lines(field));
      break;
    case FieldKind::Integer:
      break;  // the position, moved to as a whole
  }
}

std::optional<std::string> SettingsDialog::pickFolder(const std::string&) {
  QFileDialog browser(this);
  browser.setWindowTitle(QString());
  browser.setFileMode(QFileDialog::Directory);
  browser.setOption(QFileDialog::ShowDirsOnly);
  browser.setDirectory("/");
  browser.move(mapToGlobal(QPoint(0, 0)));
  const bool confirmed = browser.exec() == QDialog::Accepted && !browser.selectedFiles().isEmpty();
  activateWindow();
  if (!confirmed) return std::nullopt;
  return QDir::toNativeSeparators(browser.selectedFiles().first()).toStdString();
}

std::optional<std::string> SettingsDialog::pickSoundFile(const std::string&) {
  QFileDialog picker(this);
  picker.setWindowTitle(QString());
  picker.setFileMode(QFileDialog::ExistingFile);
  picker.setNameFilter("Waveファイル(*.wav)");
  picker.setDefaultSuffix("wav");
  if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return std::nullopt;
  return picker.selectedFiles().first().toStdString();
}

void SettingsDialog::contextMenuEvent(QContextMenuEvent* event) {
  if (sysMenu_) sysMenu_->popup(event->globalPos());
}

void SettingsDialog::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  settings_.setInteger(Field::MorvaneSetupLeft, x());
  settings_.setInteger(Field::MorvaneSetupTop, y());
}

// The dialog has no minimise button, but the system may minimise every window: it then leaves
// the taskbar and waits in the tray, from whose menu (or middle button) it comes back.
void SettingsDialog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized) ||
      !isVisible()) {
    return;
  }
  inTray_ = true;
  // Hidden once the window system has finished minimising it.
  QTimer::singleShot(0, this, [this] {
    if (inTray_) hide();
  });
}

// There is no close button, but a window manager may close the window all the same: that is
// taken as Cancel, so the hot keys come back. Closing may not be refused, or the program could
// not end while the dialog is open.
void SettingsDialog::closeEvent(QCloseEvent* event) {
  if (isVisible())
    RunReportingErrors([this] {
      if (actions_.cancel) actions_.cancel();
    });
  QWidget::closeEvent(event);
}

}  // namespace morvane
