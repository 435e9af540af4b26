// The column grips: each over its column and as wide, drag distances in
// character widths, the floor and the ceiling, one column per grip, and
// widths kept for later tables.
#include "window/sizer_bar.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "window/qt_app.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

TEST(WidthChangeChars, RoundsHalvesToEven) {
  struct Case {
    int dx;
    int cw;
    int change;
  };
  const Case cases[] = {{0, 10, 0},    {14, 10, 0},   {15, 10, 0},  {16, 10, 1},  {45, 10, 2},
                        {60, 10, 2},   {75, 10, 2},   {105, 10, 4}, {-14, 10, 0}, {-15, 10, 0},
                        {-45, 10, -2}, {-75, 10, -2}, {3, 0, 1},    {9, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(width_change_chars(c.dx, c.cw), c.change) << "dx=" << c.dx << " cw=" << c.cw;
  }
}

const analysis::TableRows kRows = {
    {"pád", "jednotné číslo", "množné číslo"},
    {"1. pád", "žena", "ženy"},
    {"2. pád", "ženy", "žen"},
};

class SizerBarTest : public ::testing::Test {
 protected:
  SizerBarTest() {
    auto* layout = new QVBoxLayout(&window_);
    sizer_frame_ = new QWidget(&window_);
    auto* table_frame = new QWidget(&window_);
    layout->addWidget(sizer_frame_);
    layout->addWidget(table_frame, 1);
    grid_ = new TableGrid(table_frame, &window_);
    bar_ = new SizerBar(sizer_frame_, *grid_, &window_);
    QObject::connect(grid_, &TableGrid::table_started, bar_, &SizerBar::build_sizer_bar);
    window_.resize(1200, 500);
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    render();
  }

  void render() {
    grid_->render_table(kRows, "");
    QCoreApplication::processEvents();
  }

  QWidget* grip(int col) const { return bar_->grips()[col]; }

  // A drag on grip `col` by `dx` pixels, with the pointer as a real mouse
  // would move it: press, move with the button held, release.
  void drag(int col, int dx, QWidget* moved_over = nullptr) {
    const QPoint start(4, 4);
    QTest::mousePress(grip(col), Qt::LeftButton, {}, start);
    // The pressed grip receives every move until the release, also while the
    // pointer is over another grip.
    QWidget* target = grip(col);
    QPoint end = start + QPoint(dx, 0);
    if (moved_over != nullptr) end = target->mapFromGlobal(moved_over->mapToGlobal(QPoint(4, 4)));
    QTest::mouseMove(target, end);
    QTest::mouseRelease(target, Qt::LeftButton, {}, end);
  }

  std::vector<int> widths(int col) const {
    std::vector<int> out;
    for (QTextEdit* cell : grid_->col_widgets()[col])
      out.push_back(cell->width());
    return out;
  }

  std::vector<int> heights() const {
    std::vector<int> out;
    for (QTextEdit* cell : grid_->cell_widgets())
      out.push_back(cell->height());
    return out;
  }

  QWidget window_;
  QWidget* sizer_frame_ = nullptr;
  TableGrid* grid_ = nullptr;
  SizerBar* bar_ = nullptr;
};

// Each grip stands over its column, as wide as it with 1 px free on either
// side, whatever changed the columns or the bar.
TEST_F(SizerBarTest, GripsStandOverTheirColumns) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"as drawn", [] {}},
      {"a column dragged wider", [&] { drag(0, 3 * bar_->_char_px_width() * 8); }},
      {"a column dragged narrower", [&] { drag(2, -3 * bar_->_char_px_width() * 6); }},
      {"a wider window", [&] { window_.resize(1500, 500); }},
      {"a larger cell font",
       [&] {
         QFont font = grid_->cell_font();
         font.setPointSizeF(font.pointSizeF() * 2);
         grid_->set_cell_font(font);
         grid_->redraw();
       }},
  };
  for (const Case& c : cases) {
    c.change();
    QCoreApplication::processEvents();
    for (int col = 0; col < 3; ++col) {
      ASSERT_NE(grip(col), nullptr);
      const QTextEdit* cell = grid_->col_widgets()[col].front();
      EXPECT_TRUE(grip(col)->isVisible());
      EXPECT_EQ(grip(col)->cursor().shape(), Qt::SizeHorCursor);
      EXPECT_TRUE(grip(col)->styleSheet().contains(QStringLiteral("#dddddd")));
      EXPECT_EQ(grip(col)->mapTo(&window_, QPoint()).x(), cell->mapTo(&window_, QPoint()).x() + 1)
          << c.name << ", column " << col;
      EXPECT_EQ(grip(col)->width(), cell->width() - 2) << c.name << ", column " << col;
    }
  }
}

TEST_F(SizerBarTest, RebuildReplacesTheGrips) {
  const QPointer<QWidget> old_grip = grip(0);
  render();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old_grip.isNull());
  EXPECT_EQ(sizer_frame_->findChildren<QLabel*>().size(), 3);
}

TEST_F(SizerBarTest, DragDistancesInCharacterWidths) {
  const int cw = bar_->_char_px_width();
  ASSERT_GE(cw, 1);
  // Distances in half steps of three character widths, and the change each
  // makes to a column of 20 characters.
  struct Case {
    int half_steps;
    int change;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {-1, 0}, {-3, -2}};
  for (const Case& c : cases) {
    const int twice_dx = c.half_steps * 3 * cw;
    // An exact half needs an even character width to land on a whole pixel.
    if (twice_dx % 2 != 0) continue;
    drag(0, twice_dx / 2);
    EXPECT_EQ(grid_->col_width(0), 20 + c.change) << "half steps " << c.half_steps;
    drag(0, -twice_dx / 2);  // back to the press point: back to 20
    EXPECT_EQ(grid_->col_width(0), 20);
  }
  // Just short of half a step, and just past one and a half.
  drag(1, (3 * cw + 1) / 2 - 1);
  EXPECT_EQ(grid_->col_width(1), 20);
  drag(2, (9 * cw) / 2 + 1);
  EXPECT_EQ(grid_->col_width(2), 22);
}

TEST_F(SizerBarTest, FloorAndCeiling) {
  drag(0, -100000);
  EXPECT_EQ(grid_->col_width(0), 10);
  drag(0, 100000);
  EXPECT_EQ(grid_->col_width(0), bar_->_max_chars_cap());
  EXPECT_GE(bar_->_max_chars_cap(), 20);
  EXPECT_LE(bar_->_max_chars_cap(), 120);
}

TEST_F(SizerBarTest, DragChangesOnlyItsOwnColumn) {
  const int cw = bar_->_char_px_width();
  // The grips follow their columns: the distance is the one at the press.
  const int dx = grip(1)->x() - grip(0)->x();
  drag(0, 0, grip(1));  // press on grip 0, pointer ends over grip 1
  const int expected = std::clamp(20 + width_change_chars(dx, cw), 10, bar_->_max_chars_cap());
  EXPECT_EQ(grid_->col_width(0), expected);
  EXPECT_EQ(grid_->col_width(1), 20);
  EXPECT_EQ(grid_->col_width(2), 20);

  // A motion reported for another grip than the pressed one changes nothing.
  bar_->_on_sizer_press(1, 0);
  bar_->_on_sizer_motion(2, 300 * cw);
  EXPECT_EQ(grid_->col_width(2), 20);
  bar_->_on_sizer_release(1);
  bar_->_on_sizer_motion(1, 300 * cw);
  EXPECT_EQ(grid_->col_width(1), 20);
  EXPECT_FALSE(bar_->drag_state().active);
}

TEST_F(SizerBarTest, NewWidthReachesEveryCellAndLaterTables) {
  const std::vector<int> heights_before = heights();
  const std::vector<int> col1_before = widths(1);
  const std::vector<int> col2_before = widths(2);
  const int narrow_before = widths(0).front();

  drag(0, 3 * bar_->_char_px_width() * 6);
  QCoreApplication::processEvents();
  ASSERT_EQ(grid_->col_width(0), 26);
  const std::vector<int> col0_after = widths(0);
  for (int w : col0_after) {
    EXPECT_EQ(w, col0_after.front());
    EXPECT_GT(w, narrow_before);
  }
  EXPECT_EQ(widths(1), col1_before);
  EXPECT_EQ(widths(2), col2_before);
  EXPECT_EQ(heights(), heights_before);

  // The next table is drawn at the dragged width.
  render();
  EXPECT_EQ(grid_->col_width(0), 26);
  EXPECT_EQ(widths(0), col0_after);
}

TEST_F(SizerBarTest, GripsOutliveAClearedTable) {
  grid_->clear_table_frame();
  QCoreApplication::processEvents();
  ASSERT_NE(grip(1), nullptr);
  EXPECT_TRUE(grip(1)->isVisible());
  drag(1, -3 * bar_->_char_px_width() * 4);
  EXPECT_EQ(grid_->col_width(1), 16);
  render();
  for (QTextEdit* cell : grid_->col_widgets()[1])
    EXPECT_LT(cell->width(), widths(0).front());
}

}  // namespace
}  // namespace zorvek::window
