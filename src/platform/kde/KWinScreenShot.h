#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

namespace morvane {

// A picture as KWin's screenshot interface sends it: the reply map (width, height, stride,
// format, scale...) and the raw rows read from the pipe.
struct KWinPicture {
  QVariantMap reply;
  QByteArray pixels;
};

// KWin's screenshot interface on the session bus. KWin answers only programs its service cache
// lists as allowed to call it (a .desktop entry for the executable naming the interface).
class KWinScreenShot {
 public:
  // Whether KWin offers the interface at all on `bus`.
  static bool offered(const QDBusConnection& bus);

  // The output named `outputName` with the cursor drawn in on request. Throws std::runtime_error
  // with the user's message when KWin refuses or does not answer.
  KWinPicture captureScreen(const QString& outputName, bool withCursor);

  // How long a picture may take to arrive in full.
  static constexpr int kTimeoutMs = 5000;

 private:
  KWinPicture call(const QString& method, const QVariantList& leadingArguments,
                   const QVariantMap& options);
};

}  // namespace morvane
