/*
 * Keeps the radio buttons in a QButtonGroup whose ids are their positions, so the group's checked
 * id serves directly as the value. The buttons are laid out by hand on each resize, without a
 * layout object.
 */
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace morvane {

namespace {
constexpr int kItemIndent = 6;
}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(QString("item%1").arg(i));
    // The id must equal the position: index(), setIndex() and the clicked signal all rely on it.
    buttons_->addButton(button, i);
  }
  connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::index() const {
  return buttons_->checkedId();
}

void RadioGroup::setIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) {
    // setChecked does not raise idClicked, so setting the value from code stays silent.
    button->setChecked(true);
    return;
  }
  // An exclusive group never lets its last checked button go.
  buttons_->setExclusive(false);
  if (QAbstractButton* checked = buttons_->checkedButton()) checked->setChecked(false);
  buttons_->setExclusive(true);
}

// The buttons share the inside of the frame evenly, one per row.
void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const QList<QAbstractButton*> items = buttons_->buttons();
  // Also keeps the division below from dividing by zero.
  if (items.isEmpty()) return;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect inside =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  // Rounded down: a height of 50 with three buttons gives rows of 16 and leaves 2 pixels free at
  // the bottom.
  const int rowHeight = inside.height() / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    items[i]->setGeometry(inside.left() + kItemIndent, inside.top() + i * rowHeight,
                          inside.width() - kItemIndent, rowHeight);
  }
}

}  // namespace morvane
