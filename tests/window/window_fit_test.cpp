// The window takes the size its contents need, growing and shrinking, never
// more than its screen offers: a table too tall for the screen scrolls.
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "window/choice_bar.h"
#include "window/fitting_scroll_area.h"
#include "window/main_window.h"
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
  window_.resize(fitted + 20, window_.height());
  QTRY_COMPARE(window_.width(), fitted + 20);
  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.width(), fitted + 20);
  // Narrower than the table: the window widens to show it.
  window_.resize(fitted - 50, window_.height());
  QTRY_COMPARE(window_.width(), fitted - 50);
  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.width(), fitted);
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
