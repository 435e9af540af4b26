// Tables of hostile size: a cell shows at most its bound and ends the cut
// with "…", while a double-click and the whole-table copy still take its
// whole text; the history keeps only what a table shows.
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "lookup/lookup_service.h"
#include "lookup/shown_table.h"
#include "lookup/spoken_form.h"
#include "unicode/unicode.h"
#include "window/history_navigation.h"
#include "window/main_window.h"
#include "window/qt_app.h"
#include "window/query_highlight.h"
#include "window/table_copy.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"
#include "window/word_selection.h"

namespace zorvek::window::testing {
namespace {

using lookup::kMaxShownCellChars;

// Double-clicks the middle of UTF-16 position `pos` of `cell`'s text.
void double_click_at(QTextEdit& cell, int pos) {
  QTextCursor cursor(cell.document());
  cursor.setPosition(pos);
  const QRect left = cell.cursorRect(cursor);
  cursor.setPosition(pos + 1);
  const QRect right = cell.cursorRect(cursor);
  const int x = right.top() == left.top() ? (left.left() + right.left()) / 2 : left.left() + 2;
  QTest::mouseDClick(cell.viewport(), Qt::LeftButton, {}, QPoint(x, left.center().y()));
}

// The text under the light-blue mark of `cell`, or null when none.
QString light_blue_text(const QTextEdit& cell) {
  for (const QTextEdit::ExtraSelection& selection : cell.extraSelections()) {
    if (selection.format.background().color() == QColor(QStringLiteral("lightblue")))
      return selection.cursor.selectedText();
  }
  return {};
}

TEST(BoundedCell, ShowsItsBoundButCopiesItsWholeText) {
  // "pes " up to four characters before the bound, then a long word that
  // the bound cuts after "psov".
  std::string text;
  while (text.size() + 4 <= kMaxShownCellChars - 4)
    text += "pes ";
  const std::size_t word_start = text.size();
  const std::string long_word = "psovi" + std::string(3000, 'x');
  text += long_word + " pes";
  ASSERT_EQ(word_start, kMaxShownCellChars - 4);

  QWidget frame;
  StatusLine status;
  TableGrid grid(&frame);
  WordSelection selection(grid);
  QObject::connect(&grid, &TableGrid::cell_made,
                   [&](QTextEdit* cell, const lookup::ShownCell& shown) {
                     set_up_query_highlight(cell, shown);
                     selection.attach(cell);
                   });
  TableCopy copy(&frame, grid, &status);
  QSignalSpy copied(&copy, &TableCopy::table_copied);
  // Wide columns keep the cut cell a few dozen lines high.
  for (int col = 0; col < MAX_COLS; ++col)
    grid.set_col_width(col, 200);
  frame.show();
  grid.render_table({{"1. pád", text, "pes"}}, "pes");

  ASSERT_EQ(grid.cell_widgets().size(), 3u);
  QTextEdit& cut = *grid.cell_widgets()[1];
  const QString shown = cut.toPlainText();
  EXPECT_EQ(shown.size(), static_cast<qsizetype>(kMaxShownCellChars) + 1);
  EXPECT_EQ(shown, QString::fromStdString(text).left(kMaxShownCellChars) + QStringLiteral("…"));
  EXPECT_EQ(grid.cell_widgets()[2]->toPlainText(), QStringLiteral("pes"));

  // What is marked, copied and spoken is one text: a word the bound cuts is
  // marked with the cut mark that stands for its rest, and copied and
  // spoken whole; the cut mark alone is no text of the page.
  struct Case {
    const char* name;
    int pos;
    QString marked;
    std::string selected;
  };
  const Case cases[] = {
      {"a word the bound cuts", static_cast<int>(word_start) + 1, QStringLiteral("psov…"),
       long_word},
      {"a word before it", 5, QStringLiteral("pes"), "pes"},
      {"the cut mark", static_cast<int>(kMaxShownCellChars), QString(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double_click_at(cut, c.pos);
    EXPECT_EQ(light_blue_text(cut), c.marked);
    EXPECT_EQ(selection.current_selection().toStdString(), c.selected);
    EXPECT_EQ(selection.marked_word(), selection.current_selection());
    EXPECT_EQ(lookup::spoken_text(selection.marked_word().toStdString(), "pes"),
              c.selected.empty() ? "pes" : c.selected.substr(0, lookup::kMaxSpokenChars));
  }

  copy.copy_table();
  ASSERT_EQ(copied.size(), 1);
  const QString tsv = copied.at(0).at(0).toString();
  EXPECT_TRUE(tsv.startsWith(
      QStringLiteral("1. pád(１格・主格)\t%1\tpes").arg(QString::fromStdString(text))))
      << tsv.right(40).toStdString();
}

TEST(ShownCell, ReordersNothingSoTheMarkShowsWhatIsCopiedAndSpoken) {
  // Right-to-left override around "anež": drawn as it stands, the cell would
  // show "žena" under the mark while the copy and the speech take "anež".
  const std::string text = "x \u202Eanež\u202C \u2067y\u2069";
  QWidget frame;
  TableGrid grid(&frame);
  WordSelection selection(grid);
  QObject::connect(&grid, &TableGrid::cell_made,
                   [&](QTextEdit* cell, const lookup::ShownCell&) { selection.attach(cell); });
  frame.show();
  grid.render_table({{"1. pád", text, "pes"}}, "pes");
  ASSERT_EQ(grid.cell_widgets().size(), 3u);
  QTextEdit& cell = *grid.cell_widgets()[1];
  const QString shown = cell.toPlainText();
  // One character for one: positions in the cell are those of the text.
  EXPECT_EQ(shown, QStringLiteral("x \u2060anež\u2060 \u2060y\u2060"));

  double_click_at(cell, 4);
  EXPECT_EQ(light_blue_text(cell), QStringLiteral("anež"));
  EXPECT_EQ(selection.current_selection(), QStringLiteral("anež"));
  EXPECT_EQ(selection.marked_word(), QStringLiteral("anež"));
}

class BoundedHistoryTest : public WindowTest {
 protected:
  BoundedHistoryTest() {
    // Twelve rows, each with two cells of twice the bound.
    big_cell_ = std::string(2 * kMaxShownCellChars, 'a');
    site_.on_word("velka", {.html = table_page(12, big_cell_)});
  }

  QStringList cell_texts() const {
    QStringList texts;
    for (const QTextEdit* cell : table_frame()->findChildren<QTextEdit*>())
      texts.append(cell->toPlainText());
    return texts;
  }

  std::string big_cell_;
};

TEST_F(BoundedHistoryTest, EntriesKeepOnlyTheShownCellsCutAsShown) {
  MessageBoxWatch boxes;
  look_up(QStringLiteral("velka"));
  const QStringList first_view = cell_texts();
  ASSERT_EQ(first_view.size(), 3 * MAX_ROWS);

  HistoryNavigation* navigation = history();
  ASSERT_NE(navigation, nullptr);
  const HistoryEntry* entry = navigation->history().current();
  ASSERT_NE(entry, nullptr);
  // The header row and nine of the twelve rows: the page's other rows are
  // not kept, and no cell holds more than it shows.
  ASSERT_EQ(entry->rows.size(), static_cast<std::size_t>(MAX_ROWS));
  for (const auto& row : entry->rows) {
    ASSERT_EQ(row.size(), static_cast<std::size_t>(MAX_COLS));
    for (const lookup::ShownCell& cell : row)
      EXPECT_LE(unicode::code_point_count(cell.text), kMaxShownCellChars + 1);
  }

  // Shown again, the table looks as it did.
  look_up(QStringLiteral("tabulka"));
  ASSERT_NE(cell_texts(), first_view);
  ASSERT_TRUE(navigation->go_back());
  EXPECT_EQ(cell_texts(), first_view);
  EXPECT_TRUE(boxes.seen().empty());
}

}  // namespace
}  // namespace zorvek::window::testing
