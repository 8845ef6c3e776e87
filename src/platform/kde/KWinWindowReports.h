#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

#include "platform/kde/KWinWindowRecord.h"

namespace morvane {

// The windows as KWin reports them to us: a script of ours inside KWin calls our own D-Bus
// object on every change, so the record is current whenever a capture asks, without a question
// to KWin. Reports from anyone but KWin are refused. The script goes when this object goes.
class KWinWindowReports final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.morvane.KWinWindows")

 public:
  // Starts the script and waits for its first report. Throws std::runtime_error when KWin does
  // not run the script.
  KWinWindowReports();
  ~KWinWindowReports() override;

  const KWinWindowRecord& record() const { return record_; }
  // Asks KWin to activate the window, without waiting; false when the request failed.
  bool activate(WindowId window);

 public slots:
  Q_SCRIPTABLE void report(const QString& windows);

 private:
  QString kwin_;  // KWin's own name on the bus
  QString reporter_;
  QString activator_;
  KWinWindowRecord record_;
};

}  // namespace morvane
