/*
 * Makes sure a desktop entry grants the running executable KWin's screenshot interface.
 * AuthoriseForKWin resolves its own path and has EntryAuthorises compare it with the entries found
 * in the applications folders. Only when none matches does it write one, under a name derived from
 * the path, and start a cache rebuild. Writing applies Exec quoting first and string escaping
 * second, and reading undoes them in reverse; the two sides must stay in step, or the program
 * would not recognise its own entry.
 */
#include "platform/kde/KWinAuthorisation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

namespace morvane {
namespace {

constexpr char kInterface[] = "org.kde.KWin.ScreenShot2";
constexpr char kGroup[] = "[Desktop Entry]";

// Inside double quotes these four are taken literally only after a backslash.
constexpr char kQuotedSpecials[] = "\"`$\\";

// The values of `key` in the entry's main group, with the string escapes of the format undone.
QString valueOf(const QString& entryText, const QString& key) {
  bool inGroup = false;
  for (const QString& line : entryText.split('\n')) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
      // Other groups, such as desktop actions, can hold an Exec of their own, which must not be
      // taken for the program's.
      inGroup = trimmed == kGroup;
      continue;
    }
    const qsizetype equals = trimmed.indexOf('=');
    if (!inGroup || equals < 0 || trimmed.left(equals).trimmed() != key) continue;
    QString value;
    const QString raw = trimmed.mid(equals + 1).trimmed();
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size()) {
        const QChar next = raw[++i];
        value += next == 's' ? QChar(' ') : next == 'n' ? QChar('\n') : next == 't' ? QChar('\t')
               : next == 'r' ? QChar('\r') : next;
      } else {
        value += raw[i];
      }
    }
    return value;
  }
  return {};
}

QString runningExecutable() {
  // Empty when the file has been deleted since the program started; AuthoriseForKWin then does
  // nothing.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool someEntryAuthorises(const QString& executable) {
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    for (const QFileInfo& entry : QDir(folder).entryInfoList({"morvane*.desktop"}, QDir::Files)) {
      QFile file(entry.filePath());
      if (file.open(QIODevice::ReadOnly) &&
          EntryAuthorises(QString::fromUtf8(file.readAll()), executable)) {
        return true;
      }
    }
  }
  return false;
}

// One entry per executable path, so copies in several places each have theirs.
QString userEntryPath(const QString& executable) {
  const QByteArray hash =
      QCryptographicHash::hash(executable.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
  return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + "/morvane-" +
         QString::fromLatin1(hash) + ".desktop";
}

QString escapedValue(const QString& value) {
  QString escaped = value;
  // Backslashes go first: done later, the ones added for line breaks would be doubled too.
  return escaped.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r");
}

// KWin reads entries from the desktop's service cache; the cache is rebuilt by whichever
// builder the desktop has. Without one KWin reads the entry at the next login.
void rebuildServiceCache() {
  for (const char* builder : {"kbuildsycoca6", "kbuildsycoca5"}) {
    const QString found = QStandardPaths::findExecutable(builder);
    if (!found.isEmpty() && QProcess::startDetached(found, {"--noincremental"})) return;
  }
}

}  // namespace

QString DesktopEntryExec(const QString& executable) {
  QString quoted = "\"";
  for (const QChar c : executable) {
    // The path /opt/a$b 5% becomes "/opt/a\$b 5%%"; escapedValue then doubles the backslash for
    // the file.
    if (QString(kQuotedSpecials).contains(c)) quoted += '\\';
    // A percent sign would be read as a field code.
    quoted += c == '%' ? QStringLiteral("%%") : QString(c);
  }
  return quoted + "\"";
}

QString ExecutableOfExec(const QString& exec) {
  QString word;
  bool quoted = false;
  // Reads up to the first space outside quotes: "/opt/my app/x" %U gives /opt/my app/x.
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (!quoted && c.isSpace()) {
      if (!word.isEmpty()) break;
      continue;
    }
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && i + 1 < exec.size() &&
               (!quoted || QString(kQuotedSpecials).contains(exec[i + 1]))) {
      // Inside quotes a backslash before an ordinary character is kept, so "a\b" stays a\b while
      // "a\$b" gives a$b.
      word += exec[++i];
    } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      word += exec[++i];
    } else {
      word += c;
    }
  }
  return word;
}

bool EntryAuthorises(const QString& entryText, const QString& executable) {
  const QStringList interfaces =
      valueOf(entryText, "X-KDE-DBUS-Restricted-Interfaces").split(';', Qt::SkipEmptyParts);
  if (!interfaces.contains(kInterface)) return false;
  const QString program = ExecutableOfExec(valueOf(entryText, "Exec"));
  // Comparing canonical paths lets an Exec that goes through a symbolic link match. A program that
  // does not exist resolves to an empty path, which matches no running executable.
  return !program.isEmpty() && QFileInfo(program).canonicalFilePath() == executable;
}

std::string AuthoriseForKWin() {
  const QString executable = runningExecutable();
  if (executable.isEmpty() || someEntryAuthorises(executable)) return {};

  const QString path = userEntryPath(executable);
  QDir().mkpath(QFileInfo(path).path());
  // The text goes to a temporary file that takes the entry's place at commit, so a failed write
  // leaves an earlier entry whole. A failed mkpath shows when open fails.
  QSaveFile file(path);
  // One arg call fills all three places in a single pass. Chained calls would search the text
  // already filled in, and a path holding %2 would be taken for a place marker.
  const QByteArray text = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Morvane\n"
                              "Comment=%1\n"
                              "Exec=%2\n"
                              "Icon=morvane\n"
                              "Terminal=false\n"
                              "Categories=Utility;Graphics;\n"
                              "X-KDE-DBUS-Restricted-Interfaces=%3\n")
                              .arg(escapedValue(executable),
                                   escapedValue(DesktopEntryExec(executable)), kInterface)
                              .toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit()) {
    throw std::runtime_error("デスクトップエントリー " + path.toStdString() +
                             " を書けませんでした。");
  }
  // Comes after commit, as the builder has to find the finished entry in its folder.
  rebuildServiceCache();
  return "KWin が画面の取り込みを許可するよう、デスクトップエントリー " + path.toStdString() +
         " を作りました。KWin がこれを読み込むまでの数秒間 (読み込まれないときはログインし直す"
         "まで)、取り込みは拒否されます。";
}

}  // namespace morvane
