// Writes the program's icon, the drawing the tray shows: for the desktop's icon theme,
//   render-icon FOLDER SIZE...       FOLDER/SIZExSIZE/apps/morvane.png for each size;
// for the Windows program file,
//   render-icon --ico FILE SIZE...   one icon file holding every size.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <vector>

#include "IconFile.h"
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

bool writeThemeIcons(const QIcon& icon, const char* folder, const std::vector<int>& sizes) {
  for (const int size : sizes) {
    const QString sizeFolder = QString("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(sizeFolder) ||
        !iconOfSize(icon, size).save(sizeFolder + "/morvane.png", "PNG")) {
      return false;
    }
  }
  return true;
}

bool writeIconFile(const QIcon& icon, const char* path, const std::vector<int>& sizes) {
  std::vector<QImage> images;
  for (const int size : sizes) images.push_back(iconOfSize(icon, size).toImage());
  QFile file(path);
  const QByteArray bytes = IconFile(images);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const bool iconFile = argc > 1 && QString(argv[1]) == "--ico";
  const int first = iconFile ? 2 : 1;
  if (argc < first + 2) {
    std::fprintf(stderr, "usage: render-icon FOLDER SIZE... | render-icon --ico FILE SIZE...\n");
    return 2;
  }
  std::vector<int> sizes;
  for (int i = first + 1; i < argc; ++i) {
    const int size = QString(argv[i]).toInt();
    if (size <= 0 || size > 256) {
      std::fprintf(stderr, "render-icon: no icon of %s pixels\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  const QIcon icon = morvane::AppIcon();
  const bool written = iconFile ? writeIconFile(icon, argv[first], sizes)
                                : writeThemeIcons(icon, argv[first], sizes);
  if (!written) {
    std::fprintf(stderr, "render-icon: cannot write %s\n", argv[first]);
    return 1;
  }
  return 0;
}
