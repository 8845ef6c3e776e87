/*
 * Checks the two halves of recognising the program's own desktop entry: writing a path as an Exec
 * value and reading it back, then judging whether an entry's text covers a given executable. The
 * second test feeds the output of DesktopEntryExec into entry texts, so it rests on the round trip
 * shown by the first. It needs a real file and a link in a temporary folder, because one case
 * names the program through the link.
 */
#include "platform/kde/KWinAuthorisation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Paths the shell and the desktop entry format both treat specially come back unchanged.
TEST(KWinAuthorisation, ExecQuotesThePathSoThatItReadsBack) {
  for (const QString& path :
       {QString("/usr/bin/morvane"), QString("/home/a b/ツール/morvane"),
        QString(R"(/tmp/"q" `x` $HOME \ 100%/morvane)")}) {
    const QString exec = DesktopEntryExec(path);
    EXPECT_TRUE(exec.startsWith('"')) << exec.toStdString();
    EXPECT_EQ(ExecutableOfExec(exec), path) << exec.toStdString();
    EXPECT_EQ(ExecutableOfExec(exec + " --capture 1"), path);
  }
  EXPECT_EQ(ExecutableOfExec("morvane %U"), "morvane");
  EXPECT_EQ(ExecutableOfExec("  /opt/m/morvane"), "/opt/m/morvane");
}

TEST(KWinAuthorisation, EntryAuthorisesOnlyItsExecutableForTheInterface) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The folder is made canonical first, since the temporary directory may itself lie behind a
  // link. The space in the folder name makes quoting matter.
  const QString program = QDir(folder.path()).canonicalPath() + "/my tools/morvane";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString linked = QDir(folder.path()).canonicalPath() + "/link";
  ASSERT_TRUE(QFile::link(program, linked));

  const QString exec = DesktopEntryExec(program);
  const auto entry = [](const QString& execLine, const QString& interfaces) {
    // The second group carries an Exec of its own, so a reader that let later groups overwrite the
    // first would fail the cases expected to be true.
    return "[Desktop Entry]\nName=Morvane\nExec=" + execLine +
           "\nX-KDE-DBUS-Restricted-Interfaces=" + interfaces + "\n[Desktop Action x]\nExec=/bin/true\n";
  };
  struct Case {
    QString text;
    bool authorises;
  };
  const Case cases[] = {
      {entry(exec, "org.kde.KWin.ScreenShot2"), true},
      {entry(exec + " --capture 1", "org.kde.kwin.Screenshot;org.kde.KWin.ScreenShot2;"), true},
      {entry(DesktopEntryExec(linked), "org.kde.KWin.ScreenShot2"), true},
      {entry(exec, "org.kde.kwin.Screenshot"), false},
      {entry(DesktopEntryExec(program + "2"), "org.kde.KWin.ScreenShot2"), false},
      {entry("morvane", "org.kde.KWin.ScreenShot2"), false},
      {"[Other]\nExec=" + exec + "\nX-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n",
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryAuthorises(c.text, program), c.authorises) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace morvane
