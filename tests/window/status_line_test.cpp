// The status line decides alone what it shows: the newest of the highest
// kind, each message for its own time, and the score back after a report.
#include "window/status_line.h"

#include <QTest>

#include <gtest/gtest.h>

#include "window/qt_app.h"

namespace zorvek::window {
namespace {

using namespace std::chrono_literals;
using Kind = StatusLine::Kind;

TEST(StatusLine, AReportCoversTheScoreForItsTimeAndTheScoreComesBack) {
  StatusLine line;
  const StatusLine::Id score = line.post({Kind::standing, QStringLiteral("正解 0 / 3")});
  line.post_report(QStringLiteral("コピーしました: ženy"), 30ms);
  EXPECT_EQ(line.text(), QStringLiteral("コピーしました: ženy"));
  // The score changes beneath the report, and shows once the report is gone.
  line.update(score, QStringLiteral("正解 1 / 3"));
  EXPECT_EQ(line.text(), QStringLiteral("コピーしました: ženy"));
  QTRY_COMPARE(line.text(), QStringLiteral("正解 1 / 3"));
  line.withdraw(score);
  EXPECT_TRUE(line.text().isEmpty());
  // A message that has gone stays gone.
  line.update(score, QStringLiteral("正解 2 / 3"));
  line.withdraw(score);
  EXPECT_TRUE(line.text().isEmpty());
}

TEST(StatusLine, AnEarlierMessagesTimeDoesNotCutALaterOneShort) {
  StatusLine line;
  line.post_report(QStringLiteral("first"), 30ms);
  line.post_report(QStringLiteral("second"), 1h);
  // Posted after "first" with the same time, so it goes after it.
  line.post_report(QStringLiteral("third"), 30ms);
  EXPECT_EQ(line.text(), QStringLiteral("third"));
  QTRY_COMPARE(line.text(), QStringLiteral("second"));
}

TEST(StatusLine, WorkUnderWayComesFirstAndRetiresTheReportsBeforeIt) {
  StatusLine line;
  line.post({Kind::standing, QStringLiteral("正解 0 / 3")});
  line.post_report(QStringLiteral("中止しました"), 1h);
  const StatusLine::Id busy = line.post({Kind::progress, QStringLiteral("取得中…")});
  EXPECT_EQ(line.text(), QStringLiteral("取得中…"));
  // A report that comes while the work runs waits beneath it.
  line.post_report(QStringLiteral("表をコピーしました"), 1h);
  EXPECT_EQ(line.text(), QStringLiteral("取得中…"));
  line.withdraw(busy);
  EXPECT_EQ(line.text(), QStringLiteral("表をコピーしました"));
}

}  // namespace
}  // namespace zorvek::window
