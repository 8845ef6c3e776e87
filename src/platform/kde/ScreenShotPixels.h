#pragma once

#include <QByteArray>
#include <QImage>
#include <QVariantMap>

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// How a reply map of KWin's lays out a picture's raw bytes.
struct RawPictureLayout {
  int width = 0;
  int height = 0;
  qsizetype stride = 0;
  qsizetype rowBytes = 0;  // the pixels of one row, without padding
  QImage::Format format = QImage::Format_Invalid;
};

// Copies `area` of a picture KWin sent (raw rows as its reply map describes them: width,
// height, stride and a QImage format number) into `target`. A picture taken at another scale
// than the screen's logical `screenSize` is brought to that size first. False when the reply
// does not describe the bytes, or the area lies outside the picture.
bool CopyScreenShot(const QByteArray& pixels, const QVariantMap& reply, Point screenSize,
                    const Rect& area, const Bgr24View& target);

// Writes a picture KWin sends through a pipe into `target` while its rows arrive, so that
// little is left to do once the last byte is in. The picture shows the whole target; one taken
// at another scale than the target's size is gathered whole and brought to that size at the
// end.
class ScreenShotRows {
 public:
  ScreenShotRows(const QVariantMap& reply, const Bgr24View& target);

  // Whether the reply describes a picture of a kind this writes.
  bool described() const { return described_; }
  // Where the next bytes read go; empty once every byte of the picture is in.
  std::span<char> space();
  // `count` bytes were read into space().
  void received(std::size_t count);
  // At the end of the data: whether the target holds the whole picture.
  bool finish();

 private:
  void writeRows(const char* first, int count);

  Bgr24View target_;
  bool described_ = false;
  bool scaled_ = false;
  RawPictureLayout layout_;
  std::vector<char> buffer_;
  qsizetype filled_ = 0;     // bytes in the buffer
  qsizetype remaining_ = 0;  // bytes of the picture not yet read
  int rowsWritten_ = 0;
};

}  // namespace morvane
