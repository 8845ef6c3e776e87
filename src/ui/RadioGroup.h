#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace morvane {

// A framed group of option buttons in one column under a caption; its value is the index of the
// selected button, -1 when none is.
class RadioGroup final : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int index() const;
  // -1 (or any index without a button) selects none; no signal.
  void setIndex(int index);

 signals:
  // The user chose a button (by mouse or keyboard).
  void clicked(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QButtonGroup* buttons_;
};

}  // namespace morvane
