#pragma once

#include <QObject>
#include <QString>

#include <map>

#include "platform/HotKeys.h"

namespace morvane {

// Hot keys held by KWin's global shortcut service under our own component, where System
// Settings shows them like any application's. Each grab is an action of the component with the
// grab's key; the service announces its presses as a signal on the component's path. Every
// action is removed again when this object goes.
class KGlobalAccelHotKeys final : public QObject, public HotKeys {
  Q_OBJECT

 public:
  // Throws std::runtime_error when the service does not answer.
  KGlobalAccelHotKeys();
  ~KGlobalAccelHotKeys() override;

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override;
  bool release(int id) override;
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }

 private slots:
  void pressed(const QString& component, const QString& action, qlonglong timestamp);

 private:
  std::map<int, int> grabbed_;  // id -> Qt key code held
  PressHandler handler_;
};

}  // namespace morvane
