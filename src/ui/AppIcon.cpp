/*
 * Paints the program's icon at two sizes from shared shapes, so no image file is needed. AppIcon
 * puts both pixmaps into one QIcon, and Qt picks the one that suits the place. QPixmap needs an
 * existing QGuiApplication, so AppIcon must not be called before that.
 */
#include "ui/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace morvane {
namespace {

const QColor kFrame(0, 0, 128);
const QColor kTitleBar(0, 0, 170);
const QColor kPane(255, 255, 255);
const QColor kArrow(220, 0, 0);

void drawWindow(QPainter& p, const QRect& r, int titleHeight) {
  p.setPen(kFrame);
  p.setBrush(kPane);
  // A one-pixel outline reaches a pixel past the rectangle's width and height, so the rectangle is
  // shrunk to stay inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, titleHeight), kTitleBar);
}

void drawArrowDown(QPainter& p, int centreX, int top, int bottom, int halfWidth) {
  const int shaft = std::max(1, halfWidth / 2);
  // For the large icon (top 6, bottom 24, halfWidth 5) the shaft runs from 6 to 18 and the head
  // from there to its tip at 24.
  const int headTop = bottom - halfWidth - 1;
  QPainterPath arrow;
  arrow.moveTo(centreX - shaft, top);
  arrow.lineTo(centreX + shaft, top);
  arrow.lineTo(centreX + shaft, headTop);
  arrow.lineTo(centreX + halfWidth, headTop);
  arrow.lineTo(centreX, bottom);
  arrow.lineTo(centreX - halfWidth, headTop);
  arrow.lineTo(centreX - shaft, headTop);
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kArrow);
  p.drawPath(arrow);
}

void drawFloppy(QPainter& p, const QRect& r) {
  p.setPen(QColor(20, 20, 20));
  p.setBrush(QColor(40, 40, 60));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.fillRect(QRect(r.left() + 3, r.top() + 1, r.width() - 6, r.height() / 3), QColor(190, 190, 200));
  p.fillRect(QRect(r.left() + 2, r.bottom() - r.height() / 2 + 1, r.width() - 4, r.height() / 2 - 2),
             kPane);
}

QPixmap large() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  drawWindow(p, QRect(0, 0, 22, 18), 3);
  drawFloppy(p, QRect(16, 16, 16, 16));
  drawArrowDown(p, 11, 6, 24, 5);
  return pixmap;
}

QPixmap small() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  drawWindow(p, QRect(0, 0, 16, 16), 3);
  drawArrowDown(p, 8, 5, 15, 4);
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  icon.addPixmap(small());
  icon.addPixmap(large());
  return icon;
}

}  // namespace morvane
