// The clipboard watch: the button's two looks, taking new clipboard text at
// once and then every second, and leaving the field alone when the text is
// old, blank or not text at all.
#include "window/clipboard_watch.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "window/qt_app.h"

namespace zorvek::window {
namespace {

QClipboard& clipboard() {
  return *QGuiApplication::clipboard();
}

void put_image_only() {
  auto data = std::make_unique<QMimeData>();
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  data->setImageData(image);
  clipboard().setMimeData(data.release());
}

class ClipboardWatchTest : public ::testing::Test {
 protected:
  ClipboardWatchTest() { clipboard().setText(QStringLiteral("ahoj")); }

  // Waits for the next of the once-a-second polls, however late it comes.
  void wait_for_poll() {
    QSignalSpy polls(&watch_, &ClipboardWatch::poll_due);
    ASSERT_TRUE(polls.wait(60'000));
  }

  QPushButton button_;
  QLineEdit entry_;
  ClipboardWatch watch_{&button_, &entry_};
};

TEST_F(ClipboardWatchTest, ButtonShowsTheState) {
  EXPECT_FALSE(watch_.clipboard_on());
  EXPECT_EQ(button_.text(), QStringLiteral("クリップボード：OFF"));
  EXPECT_TRUE(button_.styleSheet().contains(QStringLiteral("lightgray")));
  button_.click();
  EXPECT_TRUE(watch_.clipboard_on());
  EXPECT_EQ(button_.text(), QStringLiteral("クリップボード：ON"));
  EXPECT_TRUE(button_.styleSheet().contains(QStringLiteral("lightgreen")));
  button_.click();
  EXPECT_FALSE(watch_.clipboard_on());
  EXPECT_EQ(button_.text(), QStringLiteral("クリップボード：OFF"));
}

TEST_F(ClipboardWatchTest, SwitchingOnTakesTheClipboardAtOnce) {
  watch_.toggle_clipboard();
  EXPECT_EQ(entry_.text(), QStringLiteral("ahoj"));
  EXPECT_EQ(watch_.last_clipboard(), QStringLiteral("ahoj"));
}

TEST_F(ClipboardWatchTest, OffAndOnAgainWithTheSameTextLeavesTheField) {
  watch_.toggle_clipboard();
  entry_.setText(QStringLiteral("typed"));
  watch_.toggle_clipboard();
  watch_.toggle_clipboard();
  wait_for_poll();
  EXPECT_EQ(entry_.text(), QStringLiteral("typed"));
  // Copying the very text taken last does not bring it back either.
  clipboard().setText(QStringLiteral("ahoj"));
  wait_for_poll();
  EXPECT_EQ(entry_.text(), QStringLiteral("typed"));
}

TEST_F(ClipboardWatchTest, NewTextArrivesAtTheNextPoll) {
  watch_.toggle_clipboard();
  struct Case {
    const char* name;
    void (*put)();
    QString field;  // the field after the poll
  };
  const Case cases[] = {
      {"blank", [] { clipboard().setText(QStringLiteral(" \t\u3000\n ")); },
       QStringLiteral("ahoj")},
      {"image_only", put_image_only, QStringLiteral("ahoj")},
      {"empty", [] { clipboard().clear(); }, QStringLiteral("ahoj")},
      {"trimmed", [] { clipboard().setText(QStringLiteral("\u3000 ženy\u00a0\n")); },
       QStringLiteral("ženy")},
      {"next_word", [] { clipboard().setText(QStringLiteral("muži")); }, QStringLiteral("muži")},
  };
  for (const Case& c : cases) {
    c.put();
    if (c.field != entry_.text()) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return entry_.text() == c.field; }, 3000)) << c.name;
    } else {
      wait_for_poll();
      EXPECT_EQ(entry_.text(), c.field) << c.name;
    }
  }
  EXPECT_EQ(watch_.last_clipboard(), QStringLiteral("muži"));
}

// A second watch switched on at the same moment polls on the same
// schedule: once it has polled, the first would have too.
TEST_F(ClipboardWatchTest, NoPollingWhileOff) {
  QLineEdit other_entry;
  ClipboardWatch other{nullptr, &other_entry};
  QSignalSpy polls(&watch_, &ClipboardWatch::poll_due);
  QSignalSpy other_polls(&other, &ClipboardWatch::poll_due);
  watch_.toggle_clipboard();
  other.toggle_clipboard();
  watch_.toggle_clipboard();
  clipboard().setText(QStringLiteral("jiné"));
  ASSERT_TRUE(other_polls.wait(60'000));
  QTRY_COMPARE_WITH_TIMEOUT(other_entry.text(), QStringLiteral("jiné"), 60'000);
  EXPECT_EQ(entry_.text(), QStringLiteral("ahoj"));
  EXPECT_EQ(polls.count(), 1) << "only the read of switching on";
}

// Off and on again within a second starts one chain of polls, not two.
TEST_F(ClipboardWatchTest, SwitchingOffAndOnQuicklyKeepsOnePollASecond) {
  watch_.toggle_clipboard();
  watch_.toggle_clipboard();
  watch_.toggle_clipboard();
  QSignalSpy polls(&watch_, &ClipboardWatch::poll_due);
  ASSERT_TRUE(polls.wait(60'000));
  // A second chain would be due at once; one chain waits a whole interval.
  QElapsedTimer since_poll;
  since_poll.start();
  ASSERT_TRUE(polls.wait(60'000));
  EXPECT_GE(since_poll.elapsed(), kClipboardPollMs * 9 / 10);
}

TEST_F(ClipboardWatchTest, ReadsOnceWhenTheApplicationBecomesActive) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  clipboard().setText(QStringLiteral("pes"));
  emit app->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(entry_.text().isEmpty());  // the watch is off

  watch_.toggle_clipboard();
  clipboard().setText(QStringLiteral("kočka"));
  // Read at once, not at the next poll.
  emit app->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(entry_.text(), QStringLiteral("kočka"));
}

}  // namespace
}  // namespace zorvek::window
