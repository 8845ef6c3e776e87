#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace morvane {

namespace {
constexpr int kItemLeft = 8;
constexpr int kBottomMargin = 4;
}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(QString("item%1").arg(i));
    buttons_->addButton(button, i);
  }
  connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::index() const {
  return buttons_->checkedId();
}

void RadioGroup::setIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group never lets its last checked button go.
  buttons_->setExclusive(false);
  if (QAbstractButton* checked = buttons_->checkedButton()) checked->setChecked(false);
  buttons_->setExclusive(true);
}

// The buttons share the space below the caption evenly, one per row.
void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const QList<QAbstractButton*> items = buttons_->buttons();
  if (items.isEmpty()) return;
  const int top = fontMetrics().height() + 2;
  const int rowHeight = (height() - top - kBottomMargin) / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    items[i]->setGeometry(kItemLeft, top + i * rowHeight, width() - 2 * kItemLeft, rowHeight);
  }
}

}  // namespace morvane
