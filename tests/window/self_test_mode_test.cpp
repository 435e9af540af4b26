// Self-test mode (練習): the form cells hidden under fields, answers judged
// right or wrong, the reading and Tab order, the score, and the table shown
// exactly as before once the mode ends, whichever way it ends.
#include "window/self_test.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lookup/shown_table.h"
#include "window/drill_cell.h"
#include "window/qt_app.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"

namespace zorvek::window {
namespace {

// Six form cells in reading order: žena, ženy | ženy, žen | ženou, "ženami,
// ženama".
std::string zena_page() {
  return testing::page_of(
      "<p class=\"polozky\">dělení: že-na</p><table>"
      "<tr><td></td><td>jednotné číslo</td><td>množné číslo</td></tr>"
      "<tr><td>1. pád</td><td>žena</td><td>ženy</td></tr>"
      "<tr><td>2. pád</td><td>ženy</td><td>žen</td></tr>"
      "<tr><td>7. pád</td><td>ženou</td><td>ženami, ženama</td></tr>"
      "</table>");
}

class SelfTestModeTest : public testing::WindowTest {
 protected:
  SelfTestModeTest() {
    site_.on_word("žena", {"", 200, zena_page()});
    site_.on_word("ženy", {"", 200, zena_page()});
  }

 public:
  QPushButton* drill_button() const {
    return window_.findChild<QPushButton*>(QStringLiteral("btn_drill"));
  }
  QLabel* status() const { return window_.findChild<QLabel*>(QStringLiteral("status")); }

  // The asked cells on show, in reading order.
  std::vector<DrillCell*> drill_cells() const {
    std::vector<DrillCell*> shown;
    for (QTextEdit* cell : cells()) {
      for (DrillCell* drill : cell->findChildren<DrillCell*>()) {
        if (drill->isVisible()) shown.push_back(drill);
      }
    }
    return shown;
  }

  // The asked cell whose field has the focus, as an index into drill_cells().
  int focused_cell() const {
    const std::vector<DrillCell*> shown = drill_cells();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i]->field()->hasFocus()) return static_cast<int>(i);
    }
    return -1;
  }

  void answer(const QString& typed) {
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<DrillField*>(field), nullptr);
    // One key per character, each carrying its text: QTest::keyClicks
    // knows ASCII only.
    for (const QChar c : typed)
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Return);
  }

  // Drags the middle grip 90 px to the right.
  void widen_middle_column() {
    QList<QWidget*> grips = window_.findChildren<QWidget*>(QStringLiteral("sizer_grip"));
    ASSERT_EQ(grips.size(), 3);
    std::sort(grips.begin(), grips.end(), [](const QWidget* a, const QWidget* b) {
      return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
    });
    const int width_before = cells()[1]->width();
    const QPoint start(4, 4);
    QTest::mousePress(grips[1], Qt::LeftButton, {}, start);
    QTest::mouseMove(grips[1], start + QPoint(90, 0));
    QTest::mouseRelease(grips[1], Qt::LeftButton, {}, start + QPoint(90, 0));
    QTRY_VERIFY(cells()[1]->width() > width_before);
  }

  QImage table_picture() const {
    return window_.findChild<QWidget*>(QStringLiteral("table_frame"))->grab().toImage();
  }
};

// One cell of forms "tvar0, tvar1, …" far past a cell's shown bound, and one
// of separators alone.
std::string long_cell_page() {
  std::string forms;
  for (int i = 0; forms.size() < 3000; ++i)
    forms += "tvar" + std::to_string(i) + ", ";
  return testing::page_of(
      "<p class=\"polozky\">dělení: tvar</p><table>"
      "<tr><td></td><td>jednotné číslo</td><td>množné číslo</td></tr>"
      "<tr><td>1. pád</td><td>" + forms + "</td><td> , / </td></tr>"
      "<tr><td>2. pád</td><td></td><td></td></tr></table>");
}

// A cell is asked as it is shown, live and from the history alike: a form in
// the cut-off part is never right, the answer shown after a wrong one is at
// most the shown part, and a cell without a form is not asked.
TEST_F(SelfTestModeTest, AsksCutCellsAsShownLiveAndFromTheHistory) {
  site_.on_word("tvar", {"", 200, long_cell_page()});
  look_up(QStringLiteral("tvar"));
  look_up(QStringLiteral("žena"));
  QTest::keyClick(entry(), Qt::Key_Left, Qt::AltModifier);  // the "tvar" table from the history
  for (const bool from_history : {true, false}) {
    SCOPED_TRACE(from_history ? "from the history" : "live");
    if (!from_history) look_up(QStringLiteral("tvar"));
    drill_button()->click();
    ASSERT_EQ(drill_cells().size(), 1u);
    answer(QStringLiteral("tvar300"));  // cut off
    EXPECT_EQ(status()->text(), QStringLiteral("正解 0 / 1"));
    EXPECT_LE(drill_cells()[0]->result_text().size(),
              static_cast<qsizetype>(lookup::kMaxShownCellChars) + 8);
    drill_button()->click();
    drill_button()->click();
    answer(QStringLiteral("tvar5"));
    EXPECT_EQ(status()->text(), QStringLiteral("正解 1 / 1"));
    drill_button()->click();
  }
}

TEST_F(SelfTestModeTest, HidesOnlyTheFormCellsAndJudgesEachAnswer) {
  look_up(QStringLiteral("žena"));
  drill_button()->click();
  ASSERT_TRUE(drill_button()->isChecked());
  ASSERT_EQ(drill_cells().size(), 6u);
  // Headings stay: the first row and the first column have no field.
  for (int i : {0, 1, 2, 3, 6, 9})
    EXPECT_TRUE(cells()[i]->findChildren<DrillCell*>().isEmpty()) << i;
  EXPECT_EQ(status()->text(), QStringLiteral("正解 0 / 6"));
  EXPECT_EQ(focused_cell(), 0);

  struct Step {
    const char* typed;  // empty: Tab instead of an answer
    int cell;           // the cell answered or left
    const char* shown;  // what the cell shows after an answer
    int next;           // the cell focused afterwards
    const char* score;
  };
  const Step steps[] = {
      {"žena", 0, "○ žena", 1, "正解 1 / 6"},
      {"zeny", 1, "× ženy", 2, "正解 1 / 6"},  // diacritics required
      {"", 2, "", 3, "正解 1 / 6"},            // Tab skips a cell
      {"Žen", 3, "× žen", 4, "正解 1 / 6"},    // case as written
      {"ženama", 4, "× ženou", 5, "正解 1 / 6"},
      {"ženama", 5, "○ ženama", 2, "正解 2 / 6"},  // one form of two; round to the skipped cell
      {"ženy", 2, "○ ženy", -1, "正解 3 / 6"},     // all answered: the toggle has the focus
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    ASSERT_EQ(focused_cell(), step.cell);
    DrillCell* cell = drill_cells()[static_cast<std::size_t>(step.cell)];
    if (*step.typed == '\0') {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
      answer(QString::fromUtf8(step.typed));
      EXPECT_EQ(cell->result_text(), QString::fromUtf8(step.shown));
    }
    EXPECT_EQ(focused_cell(), step.next);
    EXPECT_EQ(status()->text(), QString::fromUtf8(step.score));
  }
  EXPECT_TRUE(drill_button()->hasFocus());
  // Return in a field answered; it never started a lookup.
  EXPECT_EQ(site_.requests(), std::vector<std::string>{"slovo=žena"});
}

TEST_F(SelfTestModeTest, ShiftTabGoesBackAndAnEmptyReturnWaits) {
  look_up(QStringLiteral("žena"));
  QTest::keyClick(&window_, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(focused_cell(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused_cell(), 5);  // round to the last cell
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(focused_cell(), 5);
  EXPECT_TRUE(drill_cells()[5]->result_text().isEmpty());
}

TEST_F(SelfTestModeTest, LeavingRestoresTheTableExactly) {
  struct Case {
    const char* name;
    void (*leave)(SelfTestModeTest&);
  };
  const Case cases[] = {
      {"Escape",
       [](SelfTestModeTest&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
      {"toggle button", [](SelfTestModeTest& t) { t.drill_button()->click(); }},
      {"shortcut",
       [](SelfTestModeTest&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_R,
                         Qt::ControlModifier | Qt::ShiftModifier);
       }},
  };
  // Gold on ženy (the looked-up word), light blue on žen, column 1 widened.
  look_up(QStringLiteral("ženy"));
  QTextEdit* zen = cells()[8];
  QTextCursor start(zen->document());
  QTest::mouseDClick(zen->viewport(), Qt::LeftButton, {},
                     zen->cursorRect(start).center() + QPoint(3, 0));
  ASSERT_FALSE(zen->extraSelections().isEmpty());
  widen_middle_column();
  const QImage before = table_picture();
  std::vector<int> widths;
  for (QTextEdit* cell : cells())
    widths.push_back(cell->width());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drill_button()->click();
    ASSERT_EQ(drill_cells().size(), 6u);
    answer(QStringLiteral("žena"));
    answer(QStringLiteral("špatně"));
    ASSERT_NE(table_picture(), before);
    c.leave(*this);
    EXPECT_FALSE(drill_button()->isChecked());
    EXPECT_TRUE(drill_cells().empty());
    EXPECT_TRUE(status()->text().isEmpty());
    std::vector<int> widths_after;
    for (QTextEdit* cell : cells())
      widths_after.push_back(cell->width());
    EXPECT_EQ(widths_after, widths);
    EXPECT_EQ(table_picture(), before);
  }
}

TEST_F(SelfTestModeTest, ALookupOrTheHistoryEndsTheModeFirst) {
  look_up(QStringLiteral("tabulka"));
  look_up(QStringLiteral("žena"));

  // A failing lookup leaves the table on show: plain, behind its error box.
  drill_button()->click();
  ASSERT_FALSE(drill_cells().empty());
  bool drilled_behind_box = true;
  {
    testing::MessageBoxWatch boxes(
        [&](const testing::SeenBox&) { drilled_behind_box = !drill_cells().empty(); });
    look_up(QStringLiteral("chyba"));
    ASSERT_EQ(boxes.seen().size(), 1u);
  }
  EXPECT_FALSE(drilled_behind_box);
  EXPECT_FALSE(drill_button()->isChecked());

  // Going back in the history draws the earlier table without fields.
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  drill_button()->click();
  ASSERT_FALSE(drill_cells().empty());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
  QTRY_COMPARE(cells()[1 * 3 + 1]->toPlainText(), QStringLiteral("tabulka"));
  EXPECT_TRUE(drill_cells().empty());
  EXPECT_FALSE(drill_button()->isChecked());
}

// Under a dark system palette the cells stay black on white; so must the
// fields and the marks: a light field, a green ○ and a red × on white.
TEST_F(SelfTestModeTest, MarksStayReadableUnderADarkPalette) {
  const QPalette system = QApplication::palette();
  QPalette dark = system;
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    dark.setColor(role, QColor(0x20, 0x20, 0x20));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
  QApplication::setPalette(dark);
  look_up(QStringLiteral("žena"));
  drill_button()->click();
  answer(QStringLiteral("žena"));
  answer(QStringLiteral("zeny"));

  struct Look {
    int cell;
    bool (*mark)(const QColor&);  // a pixel of the cell's mark
  };
  const Look looks[] = {
      {0, [](const QColor& c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 20; }},
      {1, [](const QColor& c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }},
      {2, nullptr},  // still asked: an empty light field
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.cell);
    const QImage picture = drill_cells()[static_cast<std::size_t>(look.cell)]->grab().toImage();
    int light = 0;
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor pixel = picture.pixelColor(x, y);
        if (pixel.lightness() > 200) ++light;
        if (look.mark != nullptr && look.mark(pixel)) ++marked;
      }
    }
    EXPECT_GT(light, picture.width() * picture.height() * 3 / 4);
    if (look.mark != nullptr) {
      EXPECT_GT(marked, 5);
    }
  }
  QApplication::setPalette(system);
}

TEST_F(SelfTestModeTest, WithoutATableThereIsNothingToAsk) {
  drill_button()->click();
  EXPECT_FALSE(drill_button()->isChecked());
  EXPECT_EQ(status()->text(), QStringLiteral("練習できる表がありません"));
}

}  // namespace
}  // namespace zorvek::window
