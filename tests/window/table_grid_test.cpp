// The table grid: which cells a table yields and what they show, their widths
// in characters, their heights in display lines, and the signals that the
// grip bar, the highlight and the selection attach to.
#include "window/table_grid.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/usage_notes.h"
#include "window/qt_app.h"
#include "window/qt_text.h"
#include "window/usage_note_tooltip.h"

namespace zorvek::window {
namespace {

using analysis::TableRows;

// toPlainText turns a no-break space into a plain one, so a comparison through this helper cannot
// tell the two apart.
QString cell_text(const QTextEdit* cell) {
  return cell->toPlainText();
}

// Rows of three cells with the given first-column texts.
TableRows rows_with_headers(const std::vector<std::string>& headers) {
  TableRows rows;
  for (const auto& header : headers)
    rows.push_back({header, "a", "b"});
  return rows;
}

// The frame stays hidden until show() is called. Texts, cell widths and line counts can be read
// without that, but tests that compare the heights of a row or the position of a cell call show()
// first, because only a laid-out frame has given the cells their final geometry.
class TableGridTest : public ::testing::Test {
 protected:
  void show() {
    frame_.show();
    // Showing the frame only queues some of the layout work; without this pass the cells could
    // still report the sizes they had before the layout.
    QApplication::processEvents();
  }

  // The height that the cell's frame leaves for its text, and the height its
  // laid-out text needs.
  static int viewport_height(const QTextEdit* cell) { return cell->viewport()->height(); }
  // The result is a fraction of pixels, while widget heights are whole, so comparisons with it
  // have to allow for rounding up.
  static qreal text_height(const QTextEdit* cell) {
    return cell->document()->documentLayout()->documentSize().height();
  }
  qreal line_spacing() const { return QFontMetricsF(grid_.cell_font()).lineSpacing(); }

  // The frame is declared before the grid, so it exists when the grid takes its address and is
  // destroyed after it.
  QWidget frame_;
  TableGrid grid_{&frame_};
};

// The limit is tried from both sides: 12 rows are cut to 10 and exactly 10 stay, while 3 and 1 are
// not filled up with empty rows.
TEST_F(TableGridTest, KeepsTenRowsOfThreeCells) {
  struct Case {
    std::size_t rows;
    std::size_t shown;
  };
  for (const Case c : {Case{12, 10}, Case{10, 10}, Case{3, 3}, Case{1, 1}}) {
    grid_.render_table(TableRows(c.rows, {"1. pád", "x", "y"}), "x");
    EXPECT_EQ(grid_.cell_widgets().size(), 3 * c.shown) << c.rows << " rows";
    for (const auto& column : grid_.col_widgets())
      EXPECT_EQ(column.size(), c.shown);
    // Counting the children of the frame finds cells that the grid no longer lists but has left
    // behind. The second case follows a table of 30 cells with another 30, so leftovers would make
    // this 60.
    EXPECT_EQ(frame_.findChildren<QTextEdit*>().size(), static_cast<qsizetype>(3 * c.shown));
  }
}

TEST_F(TableGridTest, ShowsPreparedTextsInRowOrder) {
  // Each row tries one preparation. The headings get a gloss, "x 1 2" loses both trailing numbers,
  // "2" stays because nothing stands before it, a no-break space before the number counts like a
  // plain one, the row of two is padded to three cells and the row of five is cut to three.
  const TableRows rows = {
      {"", "jednotné číslo", "množné číslo"},
      {"1. pád", "ženy 2", "x 1 2"},
      {"2", "ženy\u00a02"},
      {"a", "b", "c", "d", "e"},
  };
  grid_.render_table(rows, "ženy");
  const std::vector<QString> expected = {
      "",
      "jednotné číslo(単数)",
      "množné číslo(複数)",
      "1. pád(１格・主格)",
      "ženy",
      "x",
      "2",
      "ženy",
      "",
      "a",
      "b",
      "c",
  };
  ASSERT_EQ(grid_.cell_widgets().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(cell_text(grid_.cell_widgets()[i]), expected[i]) << "cell " << i;
  }
  // The cells are the core's shown table, which the terminal draws too.
  const lookup::ShownRows shown = lookup::shown_table(rows, "ženy");
  // The flat list runs row by row, so cell 7 is row 7 / 3 = 2, column 7 % 3 = 1, which is the
  // second "ženy".
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(cell_text(grid_.cell_widgets()[i]).toStdString(),
              shown[i / MAX_COLS][i % MAX_COLS].text);
  }
  for (int j = 0; j < MAX_COLS; ++j) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Both lists must hold the same widgets, not equal copies: column 1, row 2 is cell 3 * 2 + 1
      // = 7.
      EXPECT_EQ(grid_.col_widgets()[j][i], grid_.cell_widgets()[3 * i + j]);
    }
  }
  for (const QTextEdit* cell : grid_.cell_widgets()) {
    // Read-only is checked on the finished table, since the cells are still writable while
    // cell_made is being emitted.
    EXPECT_TRUE(cell->isReadOnly());
    EXPECT_EQ(cell->font().family(), grid_.cell_font().family());
  }
}

TEST_F(TableGridTest, EmptyRowsEmptyTheAreaAndRebuildTheGrips) {
  int grips_built = 0;
  QObject::connect(&grid_, &TableGrid::table_started, &grid_, [&] { ++grips_built; });
  grid_.render_table(rows_with_headers({"1. pád", "2. pád", "3. pád"}), "a");
  grid_.render_table({}, "a");
  // One start for each render, the empty one included. Whatever rebuilds on table_started
  // therefore also hears of a table that has no cells.
  EXPECT_EQ(grips_built, 2);
  EXPECT_TRUE(grid_.cell_widgets().empty());
  for (const auto& column : grid_.col_widgets())
    EXPECT_TRUE(column.empty());
  EXPECT_TRUE(frame_.findChildren<QTextEdit*>().isEmpty());
}

TEST_F(TableGridTest, ClearTableFrameDestroysEveryCell) {
  grid_.render_table(rows_with_headers({"1. pád", "2. pád", "3. pád"}), "a");
  grid_.clear_table_frame();
  EXPECT_TRUE(grid_.cell_widgets().empty());
  for (const auto& column : grid_.col_widgets())
    EXPECT_TRUE(column.empty());
  // No event loop runs between the clearing and this count, so the cells must have left the frame
  // at once. Cells merely marked for later deletion would still be found here as children.
  EXPECT_TRUE(frame_.findChildren<QTextEdit*>().isEmpty());
}

// The slots run inside render_table, as direct connections do, so their checks see the grid half
// built. Code attached to these signals relies on the states checked here.
TEST_F(TableGridTest, SignalsComeInTheirPlaces) {
  std::vector<std::string> calls;
  QObject::connect(&grid_, &TableGrid::table_started, &grid_, [&] {
    calls.push_back("started");
    EXPECT_TRUE(grid_.cell_widgets().empty()) << "the old table is gone first";
  });
  QObject::connect(
      &grid_, &TableGrid::cell_made, &grid_, [&](QTextEdit* cell, const lookup::ShownCell& shown) {
        // The number after the text is the count of highlights. "cell x 1" is thus the text "x"
        // with one highlight, the 1 of the input having been dropped, and "cell  0" is the empty
        // cell that pads the row.
        calls.push_back("cell " + shown.text + " " + std::to_string(shown.highlights.size()));
        // A slot may still edit the cell at this point; it becomes read-only only after the
        // signal.
        EXPECT_FALSE(cell->isReadOnly());
        EXPECT_EQ(cell->toPlainText().toStdString(), shown.text);
        EXPECT_GT(TableGrid::cell_height_lines(cell), 0) << "the height is set before";
        for (const QTextEdit* listed : grid_.cell_widgets())
          EXPECT_NE(listed, cell);
      });
  QObject::connect(&grid_, &TableGrid::table_finished, &grid_, [&] {
    calls.push_back("finished");
    EXPECT_EQ(grid_.cell_widgets().size(), 3u) << "every cell is listed by then";
  });
  grid_.render_table({{"1. pád", "x 1"}}, "x");
  const std::vector<std::string> expected = {"started", "cell 1. pád(１格・主格) 0", "cell x 1",
                                             "cell  0", "finished"};
  EXPECT_EQ(calls, expected);
}

// The table on show is kept as drawn, so that it can be drawn again (at
// another font size) or copied; an emptied area keeps nothing.
TEST_F(TableGridTest, KeepsTheTableOnShowAndDrawsItAgain) {
  grid_.render_table({{"1. pád", "žena 2"}}, "žena");
  ASSERT_EQ(grid_.shown_rows().size(), 1u);
  // The prepared text is kept rather than the input "žena 2", and the highlight is kept with it,
  // so a redraw needs neither the rows nor the word again.
  EXPECT_EQ(grid_.shown_rows()[0][1].text, "žena");
  EXPECT_EQ(grid_.shown_rows()[0][1].highlights.size(), 1u);

  QFont larger = grid_.cell_font();
  larger.setPointSizeF(24);
  grid_.set_cell_font(larger);
  // Taken after the font was set, so a different pointer below shows that redraw itself built new
  // cells. The old pointer is only compared, not followed, because its widget may be gone.
  const QTextEdit* old_cell = grid_.cell_widgets()[1];
  grid_.redraw();
  ASSERT_EQ(grid_.cell_widgets().size(), 3u);
  EXPECT_NE(grid_.cell_widgets()[1], old_cell);
  EXPECT_EQ(cell_text(grid_.cell_widgets()[1]), QStringLiteral("žena"));
  EXPECT_DOUBLE_EQ(grid_.cell_widgets()[1]->font().pointSizeF(), 24.0);
  EXPECT_EQ(grid_.shown_rows()[0][1].highlights.size(), 1u);

  grid_.clear_table_frame();
  EXPECT_TRUE(grid_.shown_rows().empty());
  grid_.redraw();  // nothing on show: nothing drawn
  EXPECT_TRUE(grid_.cell_widgets().empty());
}

TEST_F(TableGridTest, CellsAreAsWideAsTheirColumnInCharacters) {
  grid_.render_table({{"a", "b", "c"}}, "");
  // No width has been set yet, so this is the default of a column, and all three columns share it.
  const int width_20 = grid_.cell_widgets()[0]->width();
  for (const QTextEdit* cell : grid_.cell_widgets())
    EXPECT_EQ(cell->width(), width_20);

  grid_.set_col_width(1, 30);
  // The table is rendered again so that its cells are built with the new width of column 1.
  grid_.render_table({{"a", "b", "c"}}, "");
  const auto& cells = grid_.cell_widgets();
  EXPECT_EQ(cells[0]->width(), width_20);
  EXPECT_EQ(cells[2]->width(), width_20);
  const qreal zero = QFontMetricsF(grid_.cell_font()).horizontalAdvance(QLatin1Char('0'));
  // Frame and margins are the same in both cells and cancel out in the subtraction, which leaves
  // 30 - 20 = 10 characters, each as wide as a zero. The tolerance of one pixel covers rounding to
  // whole pixels.
  EXPECT_NEAR(cells[1]->width() - width_20, 10 * zero, 1.0);
}

TEST_F(TableGridTest, TwentyZerosFillOneLineOfTwentyCharacters) {
  // A run of zeros offers no space to break at, so the 21st can reach a second line only by a
  // break inside the run. The pair of 20 and 21 pins the usable width to the character, which a
  // frame or margin left out of the sum would upset.
  grid_.render_table({{std::string(20, '0'), std::string(21, '0'), "0"}}, "");
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[0]), 1);
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[1]), 2);
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[2]), 1);
}

TEST_F(TableGridTest, HeightsFollowTheWrappedText) {
  const std::string long_text =
      "velmi dlouhý text, který se do jednoho řádku dvaceti znaků nevejde ani náhodou";
  grid_.render_table({{"krátký", long_text, "3. osoba"}}, "");
  // The line counts would hold without this, but the shared row height below comes from the
  // layout.
  show();
  const QTextEdit* one_line = grid_.cell_widgets()[0];
  const QTextEdit* wrapped = grid_.cell_widgets()[1];
  const QTextEdit* glossed = grid_.cell_widgets()[2];
  EXPECT_EQ(TableGrid::cell_height_lines(one_line), 1);
  // The text has 78 characters, and 78 / 20 gives just under four full lines. Breaking at words
  // can only add to that, hence a lower bound and not an exact count.
  EXPECT_GE(TableGrid::cell_height_lines(wrapped), 4);
  EXPECT_EQ(TableGrid::cell_height_lines(glossed), 1) << "3. osoba(3人称) fits";

  // Each cell's own height shows all of its text and not a line more.
  for (const QTextEdit* cell : {one_line, wrapped, glossed}) {
    // The size hint less the frame above and below is the room for text. It must hold the whole
    // document, and the next check allows less than one pixel more, enough for rounding up but too
    // little for a spare line.
    EXPECT_GE(cell->sizeHint().height() - 2 * cell->frameWidth(), text_height(cell));
    EXPECT_LT(cell->sizeHint().height() - 2 * cell->frameWidth(), text_height(cell) + 1.0);
  }
  // The grid row is as tall as its tallest cell, and all three share it.
  EXPECT_EQ(one_line->height(), wrapped->height());
  // The short cells are stretched to the height of the wrapped one even though their own size
  // hints stay at one line.
  EXPECT_EQ(glossed->height(), wrapped->height());
  EXPECT_GE(viewport_height(wrapped), text_height(wrapped));
}

TEST_F(TableGridTest, JapaneseLinesGetTheirOwnHeight) {
  // Lines with Japanese glyphs from the fallback family are taller than
  // Latin-only ones; a cell must still show all of its glossed lines.
  grid_.render_table(
      {{"přechodník přítomný, ž. + s.", "rozkazovací způsob", "verbální substantivum"}}, "");
  for (const QTextEdit* cell : grid_.cell_widgets()) {
    // A cell of one line would prove little here, as the error of a height taken from Latin lines
    // grows with each line, so every sample has to wrap.
    EXPECT_GT(TableGrid::cell_height_lines(cell), 1) << cell->toPlainText().toStdString();
    EXPECT_GE(cell->sizeHint().height() - 2 * cell->frameWidth(), text_height(cell))
        << cell->toPlainText().toStdString();
  }
}

TEST_F(TableGridTest, MasculineTransgressiveHeadersInTheFirstColumnGetTwoLines) {
  // The width applies to all three columns, so the first and second cells differ only in their
  // column.
  struct Case {
    std::string header;
    int width;
  };
  // Fits on one line at 60 characters, needs three or more at 10.
  const Case cases[] = {
      {"přechodník přítomný, m.", 60},
      {"přechodník přítomný, m.", 10},
      {"přechodník minulý, m.", 60},
      {"PŘECHODNÍK PŘÍT., M.", 10},
  };
  for (const Case& c : cases) {
    // The column number advances along with the widths, and the widths are set before the render
    // that uses them.
    for (int col = 0; const int width : {c.width, c.width, c.width})
      grid_.set_col_width(col++, width);
    grid_.render_table({{c.header, c.header, "x"}}, "");
    const QTextEdit* header = grid_.cell_widgets()[0];
    const QTextEdit* second_column = grid_.cell_widgets()[1];
    // Two lines hold at both widths, though measuring would give one line at 60 and at least three
    // at 10, as the second column shows. The last case has the heading in capitals and
    // abbreviated, and it is recognised too.
    EXPECT_EQ(TableGrid::cell_height_lines(header), 2) << c.header << " at " << c.width;
    // The same text in the second column is measured like any other.
    const int measured = TableGrid::cell_height_lines(second_column);
    if (c.width == 60) {
      EXPECT_EQ(measured, 1) << c.header;
    } else {
      EXPECT_GE(measured, 3) << c.header;
    }
  }
}

TEST_F(TableGridTest, TwoLineHeaderStillStretchesToItsRow) {
  // The heading column is wide and the second narrow, so the second cell, not the heading, decides
  // the height of the row.
  for (int col = 0; const int width : {60, 10, 10})
    grid_.set_col_width(col++, width);
  grid_.render_table({{"přechodník přítomný, m.", "jedno dvě tři čtyři pět šest", "x"}}, "");
  show();
  const QTextEdit* header = grid_.cell_widgets()[0];
  const QTextEdit* tall = grid_.cell_widgets()[1];
  EXPECT_EQ(TableGrid::cell_height_lines(header), 2);
  EXPECT_GT(TableGrid::cell_height_lines(tall), 2);
  // The fixed count of two lines sets only the height the heading asks for, not an upper limit for
  // the widget.
  EXPECT_EQ(header->height(), tall->height());
}

TEST_F(TableGridTest, FeminineTransgressiveHeaderIsMeasured) {
  for (int col = 0; const int width : {60, 20, 20})
    grid_.set_col_width(col++, width);
  grid_.render_table({{"přechodník přítomný, ž. + s.", "a", "b"}}, "");
  // At 60 characters this heading fits on one line. A result of 2 would mean that the rule for the
  // masculine headings had caught it as well.
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[0]), 1);
}

TEST_F(TableGridTest, GridKeepsItsNaturalSizeInTheTopLeftCorner) {
  grid_.render_table(rows_with_headers({"1. pád", "2. pád"}), "");
  show();
  // The added space must go beside and below the grid. If the layout shared it out among the
  // cells, the row height and the two distances checked below would change.
  frame_.resize(frame_.width() + 400, frame_.height() + 300);
  QApplication::processEvents();
  const QTextEdit* first = grid_.cell_widgets().front();
  const QTextEdit* last = grid_.cell_widgets().back();
  EXPECT_EQ(first->pos(), QPoint(0, 0));
  EXPECT_EQ(first->height(), first->sizeHint().height());
  // Of the 400 added pixels more than 300 must remain free at the right, and of the 300 added more
  // than 200 below, which leaves some slack for the frame's own margins.
  EXPECT_LT(last->geometry().right(), frame_.width() - 300);
  EXPECT_LT(last->geometry().bottom(), frame_.height() - 200);
}

}  // namespace
}  // namespace zorvek::window

namespace zorvek::window {
namespace {

// Hovering a heading shows its usage notes; form cells have none.
TEST_F(TableGridTest, HeadingCellsShowTheirUsageNotesOnHover) {
  show();
  grid_.render_table({{"", "jednotné číslo", "množné číslo"},
                      {"2. pád", "ženy", "žen"},
                      {"7. pád", "ženou", "ženami"}},
                     "");
  const auto& cells = grid_.cell_widgets();
  ASSERT_EQ(cells.size(), 9u);
  // A note is laid out only when the pointer first rests on its heading.
  for (const QTextEdit* cell : cells)
    EXPECT_TRUE(cell->toolTip().isEmpty());

  // A heading's tooltip once the pointer has rested on it, without its line
  // breaks.
  const auto note_after_hover = [](QTextEdit* cell) {
    // The event goes straight to the viewport, which is where the pointer rests in a text widget,
    // so the test need not wait for the hover delay.
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), cell->viewport()->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(cell->viewport(), &hover);
    return cell->toolTip().remove(u'\n');
  };
  EXPECT_EQ(note_after_hover(cells[1]), to_qstring(analysis::usage_note("jednotné číslo")));
  EXPECT_EQ(note_after_hover(cells[6]), to_qstring(analysis::usage_note("7. pád")));
  // Cell 0 is the empty corner, and 4, 5, 7 and 8 are the forms of the two lower rows.
  for (const std::size_t form : {0u, 4u, 5u, 7u, 8u})
    EXPECT_TRUE(note_after_hover(cells[form]).isEmpty()) << form;

  QTextEdit* heading = cells[3];
  EXPECT_EQ(note_after_hover(heading), to_qstring(analysis::usage_note("2. pád")));
  // The tooltip may appear a little after the event, so its visibility is polled.
  QTRY_VERIFY(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), heading->toolTip());
  // The tooltip belongs to the whole application, and one left open could be seen by a later test.
  QToolTip::hideText();
}

TEST(UsageNoteTooltip, BreaksLinesOnlyWhereTextMayBreak) {
  const QFontMetrics metrics(QApplication::font());
  // The limit is twelve full-width characters in the tooltip's own font, so it follows whatever
  // font the machine has.
  const int width = 12 * metrics.horizontalAdvance(QChar(0x3042));
  const std::string_view note = analysis::usage_note("6. pád");
  const QString tooltip = usage_note_tooltip({note, note}, QApplication::font(), width);
  const QStringList parts = tooltip.split(QStringLiteral("\n\n"));
  ASSERT_EQ(parts.size(), 2);
  // Taking the line breaks out must give back the note exactly, so wrapping may insert breaks but
  // not drop a character, not even a space at the end of a line.
  EXPECT_EQ(QString(parts[0]).remove(u'\n'), to_qstring(note));
  for (const QString& line : parts[0].split(u'\n')) {
    // Trimmed because a space kept at a break may hang over the edge without being seen.
    EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), width) << line.toStdString();
    // Czech words stay whole.
    EXPECT_FALSE(line.endsWith(QStringLiteral("Pra"))) << line.toStdString();
  }
  // At least four breaks, so the loop above has looked at real wrapping and not at one short line.
  EXPECT_GT(parts[0].count(u'\n'), 3);
}

}  // namespace
}  // namespace zorvek::window
