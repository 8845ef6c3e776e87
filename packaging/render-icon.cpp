// Writes the program's icon, the drawing the tray shows, as PNG files for the desktop's icon
// theme: render-icon FOLDER SIZE... gives FOLDER/SIZExSIZE/apps/morvane.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

#include "ui/AppIcon.h"

namespace {

// Sizes beyond the drawings are made from the nearest drawing below them: whole multiples
// pixel by pixel so the lines stay sharp, others smoothly.
QPixmap iconOfSize(const QIcon& icon, int size) {
  const int drawn = size >= 32 ? 32 : 16;
  const QPixmap pixmap = icon.pixmap(drawn, drawn);
  if (size == drawn) return pixmap;
  const auto mode = size % drawn == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
  return pixmap.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: render-icon FOLDER SIZE...\n");
    return 2;
  }
  const QIcon icon = morvane::AppIcon();
  for (int i = 2; i < argc; ++i) {
    const int size = QString(argv[i]).toInt();
    const QString folder = QString("%1/%2x%2/apps").arg(argv[1]).arg(size);
    if (size <= 0 || !QDir().mkpath(folder) ||
        !iconOfSize(icon, size).save(folder + "/morvane.png", "PNG")) {
      std::fprintf(stderr, "render-icon: cannot write the %s-pixel icon\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
