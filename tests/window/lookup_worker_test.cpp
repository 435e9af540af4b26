// Lookups run on a worker: the window stays painted while one runs, ignores
// the user's input, lets Escape cancel it and ends at once when closed; the
// clipboard watch waits for it.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "lookup/lookup_service.h"
#include "window/choice_bar.h"
#include "window/clipboard_watch.h"
#include "window/event_loop.h"
#include "window/main_window.h"
#include "window/startup.h"
#include "window/window_fixture.h"
#include "window/word_selection.h"

namespace zorvek::window::testing {
namespace {

const QString kBusy = QStringLiteral("取得中…");
const QString kCancelled = QStringLiteral("中止しました");

class LookupWorkerTest : public WindowTest {
 protected:
  LookupWorkerTest() { site_.on_word("pomalu", {.stall = true}); }

  // Starts a lookup of `word` whose request the site holds back, and waits
  // until the request has arrived.
  void start_stalled_lookup(const QString& word) {
    const std::size_t before = site_.requests().size();
    entry()->setText(word);
    fetch_button()->click();
    ASSERT_TRUE(window_.lookup_running());
    QTRY_COMPARE(site_.requests().size(), before + 1);
  }

  QString status() const { return status_label()->text(); }
};

TEST_F(LookupWorkerTest, AStalledLookupKeepsTheWindowLiveAndDiscardsInput) {
  look_up(QStringLiteral("tabulka"));
  const std::vector<QTextEdit*> table = cells();
  start_stalled_lookup(QStringLiteral("pomalu"));

  // The event loop runs: a timer fires and the window is painted.
  bool fired = false;
  QTimer::singleShot(10, &window_, [&] { fired = true; });
  QTRY_VERIFY(fired);
  EXPECT_FALSE(window_.grab().isNull());
  EXPECT_EQ(status(), kBusy);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

  // Typing, Return, the fetch button and a double-click do nothing, now or
  // later.
  QTest::keyClicks(entry(), QStringLiteral("xyz"));
  QTest::keyClick(entry(), Qt::Key_Return);
  QTest::keyClick(&window_, Qt::Key_Return);
  QTest::mouseClick(fetch_button(), Qt::LeftButton);
  QTest::mouseDClick(table[4]->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  test_support::settle_event_loop();
  EXPECT_EQ(entry()->text(), QStringLiteral("pomalu"));
  EXPECT_TRUE(selection()->current_selection().isEmpty());
  EXPECT_EQ(site_.requests().size(), 2u);

  // Escape: nothing on show changes, the status line says so for a while.
  QTest::keyClick(entry(), Qt::Key_Escape);
  EXPECT_FALSE(window_.lookup_running());
  EXPECT_EQ(status(), kCancelled);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(cells(), table);
  EXPECT_EQ(lemma_label()->text(), QStringLiteral("原形（分綴）：ta-bul-ka"));
  QTRY_VERIFY_WITH_TIMEOUT(status().isEmpty(), 3000);
  // The cancelled word lookup stored its word, as a failed one does.
  QTRY_VERIFY_WITH_TIMEOUT(!runner()->worker_busy(), 3000);
  EXPECT_EQ(lookup_.original_query_word(), "pomalu");
  EXPECT_EQ(entry()->text(), QStringLiteral("pomalu"));
  EXPECT_EQ(site_.requests().size(), 2u) << "nothing was queued";
}

TEST_F(LookupWorkerTest, ANewLookupRightAfterEscapeWorks) {
  start_stalled_lookup(QStringLiteral("pomalu"));
  QTest::keyClick(&window_, Qt::Key_Escape);
  // The cancelled request may still be winding down: the new one follows it.
  MessageBoxWatch boxes;
  look_up(QStringLiteral("tabulka"));
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_EQ(cells().size(), 30u);
  EXPECT_TRUE(status().isEmpty());
  EXPECT_EQ(site_.requests().back(), "slovo=tabulka");
}

TEST_F(LookupWorkerTest, ACancelledChoiceLeavesTheChoiceBarUsable) {
  site_.on_entry("pes_2", {.page = "entry_pes.html", .stall = true});
  look_up(QStringLiteral("pes"));
  ASSERT_EQ(choice_buttons().size(), 3u);
  choice_buttons()[1]->click();
  ASSERT_TRUE(window_.lookup_running());
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_FALSE(window_.lookup_running());
  ASSERT_TRUE(choice_bar_shown());
  ASSERT_EQ(choice_buttons().size(), 3u);
  EXPECT_TRUE(cells().empty());

  site_.release_stalls();
  choice_buttons()[1]->click();
  wait_for_lookup();
  EXPECT_EQ(cells().size(), 9u);
  EXPECT_FALSE(choice_bar_shown());
}

TEST_F(LookupWorkerTest, TheClipboardWatchWaitsForTheLookup) {
  QGuiApplication::clipboard()->setText(QStringLiteral("před"));
  btn_clipboard()->click();
  EXPECT_EQ(entry()->text(), QStringLiteral("před"));
  start_stalled_lookup(QStringLiteral("pomalu"));
  QGuiApplication::clipboard()->setText(QStringLiteral("během"));
  // The next poll comes due: the field is left alone while the lookup runs.
  QSignalSpy polls(clipboard_watch(), &ClipboardWatch::poll_due);
  ASSERT_TRUE(polls.wait(60'000));
  EXPECT_EQ(entry()->text(), QStringLiteral("pomalu"));
  QTest::keyClick(&window_, Qt::Key_Escape);
  // The waiting poll runs as soon as the lookup has ended.
  EXPECT_EQ(entry()->text(), QStringLiteral("během"));
  btn_clipboard()->click();
}

// Closing the window during a lookup ends the program at once with success,
// in a process of its own (gtest runs the statement in a fresh child).
TEST(LookupWorkerExit, ClosingDuringALookupEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        FixtureSite site;
        site.on_word("pomalu", {.stall = true});
        const int status = run_zorvek(site.base_url(), {}, [](MainWindow& window) {
          find_part<QLineEdit>(window, "entry")->setText(QStringLiteral("pomalu"));
          window.get_declension();
          QTimer::singleShot(300, &window, [&window] { window.close(); });
        });
        // Returning at all means the program waited for the worker.
        std::exit(100 + status);
      },
      ::testing::ExitedWithCode(0), "");
  // The site holds the request for 10 s, and would answer only then.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace zorvek::window::testing
