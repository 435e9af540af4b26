// The gold marks of the looked-up word in a cell: whole words only, literal,
// ignoring case, and in the right place after line breaks and characters
// outside the BMP.
#include "window/query_highlight.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "analysis/text.h"
#include "lookup/shown_table.h"
#include "window/qt_app.h"

namespace zorvek::window {
namespace {

// The texts of the runs of characters with a gold background, in order.
QStringList gold_runs(QTextEdit& cell) {
  const QColor gold(QStringLiteral("gold"));
  QStringList runs;
  QString current;
  for (QTextBlock block = cell.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().background().color() == gold &&
          fragment.charFormat().background().style() != Qt::NoBrush) {
        current += fragment.text();
      } else if (!current.isEmpty()) {
        runs << current;
        current.clear();
      }
    }
    if (!current.isEmpty()) {
      runs << current;
      current.clear();
    }
  }
  return runs;
}

struct HighlightCase {
  const char* name;
  const char* raw_text;  // a cell's text as the page gives it
  const char* query;     // the word the user looked up
  QStringList expected;  // the marked runs, in order
};

void PrintTo(const HighlightCase& c, std::ostream* os) {
  *os << c.name;
}

class QueryHighlightTest : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(QueryHighlightTest, MarksWholeWordOccurrences) {
  const HighlightCase& c = GetParam();
  // The cell is filled the way the grid fills it.
  const lookup::ShownCell shown =
      lookup::shown_table({{c.raw_text}}, analysis::highlight_word(c.query, ""))[0][0];
  QTextEdit cell;
  cell.setPlainText(QString::fromStdString(shown.text));
  set_up_query_highlight(&cell, shown);
  EXPECT_EQ(gold_runs(cell), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, QueryHighlightTest,
    ::testing::Values(
        HighlightCase{"case_and_word_edges",
                      "ženy ŽENY ženami ženy_ ženy² (Ženy)",
                      "ženy",
                      {"ženy", "ŽENY", "Ženy"}},
        HighlightCase{"full_stop_is_literal", "axb a.b ab", "a.b", {"a.b"}},
        HighlightCase{"pattern_characters", "a+b a*b (a+b)", "a+b", {"a+b", "a+b"}},
        HighlightCase{"query_spaces_evened",
                      "dobrý den, dobrý  den",
                      "dobrý   den",
                      {"dobrý den", "dobrý den"}},
        HighlightCase{"trailing_number_dropped", "ženy 3 a ženy", "ženy 2", {"ženy", "ženy"}},
        HighlightCase{"after_line_feed", "x\nženy y", "ženy", {"ženy"}},
        HighlightCase{"after_cr_lf", "x\r\nženy\r\ny ženy", "ženy", {"ženy", "ženy"}},
        HighlightCase{"after_lone_cr", "x\rženy y", "ženy", {"ženy"}},
        HighlightCase{"after_paragraph_separator", "x\u2029ženy y", "ženy", {"ženy"}},
        HighlightCase{"after_line_separator", "x\u2028ženy y", "ženy", {"ženy"}},
        HighlightCase{"after_non_bmp_symbol", "😀 ženy 😀ženy", "ženy", {"ženy", "ženy"}},
        HighlightCase{"non_bmp_letter_is_word_char", "𝐀ženy ženy", "ženy", {"ženy"}},
        HighlightCase{"glossed_cell", "1. pád ženy", "ženy", {"ženy"}},
        HighlightCase{"no_occurrence", "muži", "ženy", {}},
        HighlightCase{"empty_word", "ženy", "", {}}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return info.param.name; });

// A cell whose text differs from the prepared text (for instance filled with
// more than it) is not marked in the wrong place.
TEST(QueryHighlight, LeavesMismatchedCellUnmarked) {
  QTextEdit cell;
  cell.setPlainText(QStringLiteral("xx ženy"));
  set_up_query_highlight(&cell, lookup::ShownCell{"ženy", {{0, 4}}});
  EXPECT_TRUE(gold_runs(cell).isEmpty());
}

// A hostile cell made of the word alone is marked at its first places only,
// so that laying it out stays cheap.
TEST(QueryHighlight, MarksTheFirstPlacesOfACellFullOfTheWord) {
  std::string text;
  for (std::size_t i = 0; i < kMaxCellMarks + 5; ++i)
    text += "ženy a ";
  const lookup::ShownCell shown =
      lookup::shown_table({{text}}, analysis::highlight_word("ženy", ""))[0][0];
  ASSERT_EQ(shown.highlights.size(), kMaxCellMarks + 5);
  QTextEdit cell;
  cell.setPlainText(QString::fromStdString(shown.text));
  set_up_query_highlight(&cell, shown);
  EXPECT_EQ(gold_runs(cell).size(), static_cast<qsizetype>(kMaxCellMarks));
  const auto gold_at = [&cell](int position) {
    QTextCursor cursor(cell.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().background().color() == QColor(QStringLiteral("gold"));
  };
  const int place = static_cast<int>(QStringLiteral("ženy a ").size());
  EXPECT_TRUE(gold_at(0));
  EXPECT_TRUE(gold_at(place * static_cast<int>(kMaxCellMarks - 1)));
  EXPECT_FALSE(gold_at(place * static_cast<int>(kMaxCellMarks)));
}

}  // namespace
}  // namespace zorvek::window
