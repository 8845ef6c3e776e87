/*
 * Draws small menu pictures with QPainter and looks them up by item name. A lookup finds the
 * drawing function in a fixed table, runs it on a fresh transparent pixmap and wraps the result in
 * an icon. Each function sets the pens, brushes and render hints it needs on a new painter, so no
 * drawing state passes between pictures. Shapes are painted back to front, so the order of the
 * calls decides what covers what.
 */
#include "ui/MenuImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <functional>
#include <map>

namespace morvane {
namespace {

constexpr int kSize = 16;
const QColor kOutline(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kDarkYellow(128, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kGrey(128, 128, 128);
const QColor kTeal(0, 128, 128);

void openFolderWithPapers(QPainter& p) {
  p.setPen(kOutline);
  p.setBrush(kPaper);
  // With a one-pixel pen, drawRect covers one pixel more than the size given: this one spans x 4
  // to 11 and y 1 to 9. Shapes must allow for that to stay within pixels 0 to 15.
  p.drawRect(4, 1, 7, 8);  // papers sticking out of the folder
  p.drawRect(6, 3, 7, 7);
  p.setBrush(kDarkYellow);
  p.drawRect(0, 5, 12, 9);  // the folder's back
  p.setBrush(kYellow);
  p.drawPolygon(QPolygonF({{0, 14}, {3, 8}, {15, 8}, {12, 14}}));  // its front flap, opened
}

void curvedUndoArrow(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kNavy, 2));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, from three o'clock, with negative spans
  // clockwise. This starts at 90 degrees and sweeps 240 clockwise, ending at the lower left.
  p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -240 * 16);  // from the top, round the right side
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawPolygon(QPolygonF({{1, 5}, {8, 1}, {8, 9}}));  // the arrow's head
}

void notePadWithRedMark(QPainter& p) {
  p.setPen(kOutline);
  p.setBrush(kYellow);
  p.drawRect(2, 1, 11, 14);
  p.setPen(kDarkYellow);
  for (int y = 5; y <= 13; y += 2) p.drawLine(4, y, 11, y);  // ruled lines
  p.setPen(kGrey);
  // Drawn after the cover, as the dots at x 4, 6, 8 and 10 replace pixels of its black top edge.
  for (int x = 4; x <= 11; x += 2) p.drawPoint(x, 1);  // the binding
  p.setPen(QPen(kRed, 2));
  p.drawLine(6, 10, 8, 12);  // a red tick
  p.drawLine(8, 12, 13, 6);
}

void bookWithQuestionMark(QPainter& p) {
  p.setPen(kOutline);
  p.setBrush(kTeal);
  p.drawRect(2, 1, 11, 13);
  p.setBrush(kPaper);
  p.drawRect(3, 13, 10, 2);  // the page edges
  p.setPen(kYellow);
  // The size is set in pixels, not points, so the screen's resolution does not change how the mark
  // fits the cover.
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(2, 1, 12, 12), Qt::AlignCenter, "?");
}

void globeWithChainLink(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(kNavy);
  p.setBrush(kBlue);
  // The half-pixel offsets put the one-pixel outline on whole pixels, which keeps its outermost
  // edges sharp under antialiasing.
  p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
  p.setPen(kGreen);
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(2.5, 3, 4, 3));  // land
  p.drawEllipse(QRectF(6, 6.5, 3.5, 3));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kGrey, 1.5));
  p.drawRoundedRect(QRectF(6.5, 9.5, 5, 3.5), 1.5, 1.5);  // two links of a chain
  p.drawRoundedRect(QRectF(10, 11.5, 5, 3.5), 1.5, 1.5);
}

void speechBubbleWithI(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 4, 4);
  QPainterPath tail;
  tail.addPolygon(QPolygonF({{4, 10}, {3, 15.5}, {9, 10}}));
  tail.closeSubpath();
  p.setPen(kNavy);
  p.setBrush(kPaper);
  // United into one path, so no outline runs across the join; the tail starts at y 10, inside the
  // bubble, whose lower edge is at 11.5.
  p.drawPath(bubble.united(tail));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(7, 2, 2, 2);  // the dot of the "i"
  p.drawRect(7, 5, 2, 5);
}

void blackCross(QPainter& p) {
  p.setPen(QPen(kOutline, 2.5));
  p.setRenderHint(QPainter::Antialiasing);
  p.drawLine(QPointF(3, 3), QPointF(13, 13));
  p.drawLine(QPointF(13, 3), QPointF(3, 13));
}

QIcon drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap's contents are undefined until filled; transparency lets the menu's background
  // show round the picture.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon MenuImage(std::string_view itemName) {
  // The keys are views of string literals, which last as long as the program. The icon itself is
  // drawn anew on each successful lookup.
  static const std::map<std::string_view, void (*)(QPainter&)> kImages{
      {"OpenFolder", openFolderWithPapers},
      {"CapUnDo", curvedUndoArrow},
      {"MorvaneS1", notePadWithRedMark},
      {"Contents1", bookWithQuestionMark},
      {"GoWeb", globeWithChainLink},
      {"VersionA1", speechBubbleWithI},
      {"Exit1", blackCross},
  };
  const auto found = kImages.find(itemName);
  return found == kImages.end() ? QIcon() : drawn(found->second);
}

}  // namespace morvane
