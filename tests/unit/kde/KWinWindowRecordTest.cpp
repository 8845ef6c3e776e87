/*
 * Feeds JSON reports of the open windows to a KWinWindowRecord and checks the list, the active
 * window and the ids it keeps. A report names windows by UUID, while the record hands out its own
 * numeric ids, which have to stay stable from one report to the next. Each test starts with an
 * empty record, and the order of its take() calls matters, because a later report is matched
 * against what the earlier ones left.
 */
#include "platform/kde/KWinWindowRecord.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace morvane {
namespace {

const QString kEditor = R"({"id": "{11111111-1111-1111-1111-111111111111}", "title": "エディタ",
  "class": "editor", "pid": 42, "frame": [100, 50, 640, 480], "buffer": [104, 80, 632, 446],
  "minimised": false, "shown": true, "taskbar": false})";
const QString kViewer = R"({"id": "{22222222-2222-2222-2222-222222222222}", "title": "viewer",
  "class": "viewer", "pid": 43, "frame": [0, 0, 200, 100], "buffer": [0, 0, 200, 100],
  "minimised": true, "shown": true, "taskbar": false})";

QString reportOf(const QString& active, const QStringList& windows) {
  return QStringLiteral(R"({"active": "%1", "windows": [%2]})").arg(active, windows.join(','));
}

TEST(KWinWindowRecord, TakesWindowsTopmostFirstWithTheActiveOne) {
  KWinWindowRecord record;
  ASSERT_TRUE(record.take(
      reportOf("{22222222-2222-2222-2222-222222222222}", {kViewer, kEditor})));
  ASSERT_EQ(record.windows().size(), 2u);
  // The reference stays good because no further report is taken in this test; find() below has to
  // point at this same element, not at a copy.
  const KWinWindow& editor = record.windows()[1];
  EXPECT_EQ(record.active(), record.windows()[0].id);
  EXPECT_EQ(editor.title, "エディタ");
  EXPECT_EQ(editor.windowClass, "editor");
  EXPECT_EQ(editor.pid, 42);
  // Reports give x, y, width and height, while Rect holds edges: 100 + 640 = 740 and 50 + 480 =
  // 530.
  EXPECT_EQ(editor.frame, (Rect{100, 50, 740, 530}));
  EXPECT_EQ(editor.client, (Rect{104, 80, 736, 526}));
  EXPECT_TRUE(record.windows()[0].minimised);
  EXPECT_EQ(record.find(editor.id), &editor);
}

TEST(KWinWindowRecord, KeepsIdsAcrossReportsAndNeverReusesThem) {
  KWinWindowRecord record;
  ASSERT_TRUE(record.take(reportOf("", {kEditor, kViewer})));
  const WindowId editor = record.windows()[0].id;
  const WindowId viewer = record.windows()[1].id;
  ASSERT_TRUE(record.take(reportOf("", {kViewer, kEditor})));
  EXPECT_EQ(record.windows()[0].id, viewer);
  EXPECT_EQ(record.windows()[1].id, editor);
  EXPECT_EQ(record.active(), 0u);

  // Leaving the editor out of one report retires its id. When the same UUID returns below it
  // counts as a new window, so an id held from before cannot come to mean it again.
  ASSERT_TRUE(record.take(reportOf("", {kViewer})));
  EXPECT_EQ(record.find(editor), nullptr);
  ASSERT_TRUE(record.take(reportOf("", {kViewer, kEditor})));
  EXPECT_NE(record.windows()[1].id, editor);
  EXPECT_NE(record.windows()[1].id, viewer);
}

TEST(KWinWindowRecord, AnActiveWindowNotListedIsNone) {
  KWinWindowRecord record;
  ASSERT_TRUE(record.take(reportOf("{22222222-2222-2222-2222-222222222222}", {kEditor})));
  EXPECT_EQ(record.active(), 0u);
  EXPECT_EQ(record.windows().size(), 1u);
}

// A program drawing its own frame puts its shadow into the buffer; the client area stays
// within the frame the user sees.
TEST(KWinWindowRecord, ClientAreaStaysWithinTheFrame) {
  QString shadowed = kEditor;
  // This buffer spans 80 to 768 across and 26 to 554 down, past the frame's 100 to 740 and 50 to
  // 530 on all four sides, so cutting it to the frame leaves exactly the frame.
  shadowed.replace("[104, 80, 632, 446]", "[80, 26, 688, 528]");
  KWinWindowRecord record;
  ASSERT_TRUE(record.take(reportOf("", {shadowed})));
  EXPECT_EQ(record.windows()[0].client, record.windows()[0].frame);
}

TEST(KWinWindowRecord, RefusesWhatIsNoReportAndKeepsTheLastOne) {
  KWinWindowRecord record;
  ASSERT_TRUE(record.take(reportOf("{11111111-1111-1111-1111-111111111111}", {kEditor})));
  QString noFrame = kViewer;
  // The key is part of the search text because the viewer's buffer holds the same four numbers and
  // would be changed too.
  noFrame.replace("\"frame\": [0, 0, 200, 100]", "\"frame\": [0, 0, 200]");
  QString negative = kViewer;
  negative.replace("\"frame\": [0, 0, 200, 100]", "\"frame\": [0, 0, -5, 100]");
  for (const QString& bad :
       {QString("not json"), QString("{}"), QString(R"({"active": "", "windows": 3})"),
        reportOf("", {noFrame}), reportOf("", {negative}), reportOf("", {kEditor, kEditor})}) {
    EXPECT_FALSE(record.take(bad)) << bad.toStdString();
  }
  ASSERT_EQ(record.windows().size(), 1u);
  EXPECT_EQ(record.windows()[0].title, "エディタ");
  EXPECT_EQ(record.active(), record.windows()[0].id);
}

}  // namespace
}  // namespace morvane
