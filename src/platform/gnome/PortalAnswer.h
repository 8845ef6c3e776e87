#pragma once

#include <QObject>
#include <QSemaphore>
#include <QVariantMap>

namespace morvane {

// Hears the portal's answer on a thread of its own: the main thread waits for it without
// serving events, so nothing else runs in the middle of a capture.
class PortalAnswer final : public QObject {
  Q_OBJECT

 public:
  bool wait(int milliseconds) { return arrived_.tryAcquire(1, milliseconds); }
  uint response() const { return response_; }
  QVariantMap results() const { return results_; }

 public slots:
  void onResponse(uint response, const QVariantMap& results);

 private:
  QSemaphore arrived_;
  uint response_ = 0;
  QVariantMap results_;
};

}  // namespace morvane
