// The window takes the size its contents need, growing and shrinking, never
// more than its screen offers: a table too tall for the screen scrolls.
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

#include "window/choice_bar.h"
#include "window/fitting_scroll_area.h"
#include "window/main_window.h"
#include "window/sizer_bar.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"

namespace zorvek::window::testing {
namespace {

class WindowFitTest : public WindowTest {
 protected:
  WindowFitTest() {
    site_.on_word("maly", {.page = "entry_pes.html"});
    // Ten rows of cells that wrap onto many lines each.
    site_.on_word("vysoky", {.html = table_page(10, repeated("dlouhé slovo", 20))});
    site_.on_word("mnoho", {.html = choices_page(10'000)});
    site_.on_word("siroky", {.html = table_page(3, "pes", repeated("roz-dě-le-ní", 20'000))});
  }

  QRect available() const { return window_.screen()->availableGeometry(); }

  // The window resized as the learner would, by dragging its frame: the
  // window system reports the new size.
  void resize_by_hand(QSize size) {
    window_.windowHandle()->resize(size);
    (void)QTest::qWaitFor([&] { return window_.size() == size; });
    ASSERT_EQ(window_.size(), size);
  }

  // Each grip over its column, as wide as it with 1 px free on either side.
  void expect_grips_over_columns(const char* when) const {
    const auto* bar = part<SizerBar>("sizer_bar");
    ASSERT_EQ(bar->grips().size(), 3u) << when;
    for (std::size_t col = 0; col < 3; ++col) {
      const QWidget* grip = bar->grips()[col];
      const QTextEdit* cell = grid()->col_widgets()[col].front();
      EXPECT_EQ(grip->mapTo(&window_, QPoint()).x(), cell->mapTo(&window_, QPoint()).x() + 1)
          << when << ", column " << col;
      EXPECT_EQ(grip->width(), cell->width() - 2) << when << ", column " << col;
    }
  }

  // Waits until the window has fitted itself after a change.
  void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // The bottom of `widget` in the window's coordinates.
  int bottom_in_window(const QWidget* widget) const {
    return widget->mapTo(&window_, QPoint(0, widget->height())).y();
  }
};

TEST_F(WindowFitTest, ATallTableScrollsInsideAWindowThatFitsTheScreen) {
  look_up(QStringLiteral("vysoky"));
  ASSERT_EQ(cells().size(), 30u);
  QApplication::processEvents();
  EXPECT_LE(window_.height(), available().height());
  EXPECT_TRUE(available().contains(window_.frameGeometry())) << "the window stays on its screen";
  EXPECT_TRUE(table_scroll_area()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(table_scroll_area()->horizontalScrollBar()->isVisible())
      << "the vertical bar got room of its own";
  // Everything outside the table area stays in the window.
  EXPECT_LE(bottom_in_window(status_label()), window_.height());
  EXPECT_GE(sizer_frame()->mapTo(&window_, QPoint(0, 0)).y(), 0);
}

TEST_F(WindowFitTest, TheWindowShrinksBackToTheSizeOfASmallTable) {
  look_up(QStringLiteral("maly"));
  const QSize small_table = window_.size();
  look_up(QStringLiteral("tabulka"));
  EXPECT_GT(window_.height(), small_table.height());

  look_up(QStringLiteral("pes"));
  ASSERT_TRUE(choice_bar_shown());
  // With the table area empty, the choice bar stands right under the grips.
  QApplication::processEvents();
  const int gap =
      homonym_frame()->mapTo(&window_, QPoint(0, 0)).y() - bottom_in_window(sizer_frame());
  EXPECT_GE(gap, 0);
  EXPECT_LE(gap, 10);
  EXPECT_LT(window_.height(), small_table.height());

  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.size(), small_table);
  // No earlier table left a minimum behind.
  EXPECT_LT(window_.minimumSizeHint().height(), small_table.height());
}

TEST_F(WindowFitTest, AWidthTheUserChoseStaysWhileTheTableFits) {
  look_up(QStringLiteral("maly"));
  const int fitted = window_.width();
  ASSERT_LE(fitted + 20, available().width());
  resize_by_hand({fitted + 20, window_.height()});
  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.width(), fitted + 20);
  // Narrower than the table: the window widens to show it.
  resize_by_hand({fitted - 50, window_.height()});
  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.width(), fitted);
}

// Zooming changes what the contents need, never what the learner chose: in
// and back out, the window has its natural size again, for this table and
// for every later page.
TEST_F(WindowFitTest, ZoomingInAndBackGivesTheNaturalSizeAgain) {
  // The grips stand from the first table on.
  look_up(QStringLiteral("maly"));
  look_up(QStringLiteral("pes"));
  const QSize choices = window_.size();
  look_up(QStringLiteral("maly"));
  const QSize table = window_.size();
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;
  };
  const Case cases[] = {
      {"three steps in, then back", {Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_0}},
      {"ten steps in, then back",
       {Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal,
        Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_0}},
      {"out, then back", {Qt::Key_Minus, Qt::Key_Minus, Qt::Key_0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look_up(QStringLiteral("maly"));
    entry()->setFocus();
    for (const Qt::Key key : c.keys) {
      QTest::keyClick(entry(), key, Qt::ControlModifier);
      settle();
    }
    ASSERT_EQ(zoom()->percent(), 100);
    (void)QTest::qWaitFor([&] { return window_.size() == table; });
    ASSERT_EQ(window_.size(), table);
    look_up(QStringLiteral("pes"));
    EXPECT_EQ(window_.size(), choices);
  }
  // An X server confirms each size the window asked for, some of them after
  // the window has asked for the next: a size reported late is still the
  // window's own, not the learner's.
  look_up(QStringLiteral("maly"));
  entry()->setFocus();
  QTest::keyClick(entry(), Qt::Key_Equal, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.size() != table; }));
  const QSize zoomed = window_.size();
  QTest::keyClick(entry(), Qt::Key_0, Qt::ControlModifier);
  (void)QTest::qWaitFor([&] { return window_.size() == table; });
  ASSERT_EQ(window_.size(), table);
  window_.windowHandle()->resize(zoomed);
  (void)QTest::qWaitFor([&] { return window_.size() == zoomed; });
  ASSERT_EQ(window_.size(), zoomed);
  look_up(QStringLiteral("pes"));
  EXPECT_EQ(window_.size(), choices);
  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.size(), table);

  // A size the learner gives by hand is kept through zooming.
  look_up(QStringLiteral("maly"));
  const QSize chosen = table + QSize(10, 30);
  resize_by_hand(chosen);
  entry()->setFocus();
  QTest::keyClick(entry(), Qt::Key_Equal, Qt::ControlModifier);
  settle();
  QTest::keyClick(entry(), Qt::Key_0, Qt::ControlModifier);
  settle();
  (void)QTest::qWaitFor([&] { return window_.size() == chosen; });
  ASSERT_EQ(window_.size(), chosen);
}

// The grips follow the columns whatever size the window has: maximized,
// resized by hand, zoomed; and a choice that finds nothing leaves them right
// above the choice bar, not floating in an emptied window.
TEST_F(WindowFitTest, GripsFollowTheColumnsAtEverySize) {
  look_up(QStringLiteral("tabulka"));
  expect_grips_over_columns("natural size");
  const QSize normal = window_.size();
  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.isMaximized() && window_.size() != normal; }));
  expect_grips_over_columns("maximized");
  window_.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_.isMaximized(); }));
  resize_by_hand(window_.size() + QSize(150, 40));
  expect_grips_over_columns("resized by hand");
  zoom()->set_percent(200);
  settle();
  expect_grips_over_columns("at 200 %");
}

// A choice that finds nothing empties the table area: the window shrinks to
// it, and the grips stand right above the status line, not floating in an
// emptied window.
TEST_F(WindowFitTest, ANotFoundChoiceLeavesNoFloatingGrips) {
  look_up(QStringLiteral("tabulka"));
  MessageBoxWatch boxes;
  look_up(QStringLiteral("pes"));
  choice_buttons()[0]->click();  // pes_1: not found
  wait_for_lookup();
  settle();
  ASSERT_TRUE(cells().empty());
  const int below_grips =
      status_label()->mapTo(&window_, QPoint()).y() - bottom_in_window(sizer_frame());
  EXPECT_LT(below_grips, 40) << "the window shrank to the grips and the status line";
}

TEST_F(WindowFitTest, TenThousandEntriesMakeAHundredButtonsInARowThatScrolls) {
  look_up(QStringLiteral("mnoho"));
  ASSERT_TRUE(choice_bar_shown());
  EXPECT_EQ(choice_buttons().size(), kMaxChoiceButtons);
  ASSERT_NE(homonym_frame()->more_label(), nullptr);
  EXPECT_EQ(homonym_frame()->more_label()->text(), QStringLiteral("ほか 9900 件"));
  QApplication::processEvents();
  EXPECT_LE(window_.width(), available().width());
  // The last button lies beyond the window's edge, reached by scrolling.
  const QPushButton* last = choice_buttons().back();
  EXPECT_GT(last->mapTo(&window_, QPoint(0, 0)).x(), window_.width());
  EXPECT_LE(bottom_in_window(status_label()), window_.height());
}

TEST_F(WindowFitTest, AnOverlongBaseFormIsElidedAtTheWindowsWidth) {
  look_up(QStringLiteral("siroky"));
  ASSERT_EQ(cells().size(), 12u);
  EXPECT_LE(window_.width(), available().width());
  EXPECT_TRUE(lemma_label()->text().startsWith(QStringLiteral("原形（分綴）：roz-dě")));
  EXPECT_TRUE(lemma_label()->toolTip().startsWith(QStringLiteral("原形（分綴）：roz-dě")));
  // Without it, the window is as narrow as its table again.
  look_up(QStringLiteral("maly"));
  EXPECT_TRUE(lemma_label()->toolTip().isEmpty());
  EXPECT_LT(window_.width(), available().width());
}

}  // namespace
}  // namespace zorvek::window::testing
