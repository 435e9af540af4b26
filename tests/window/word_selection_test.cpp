// Double-click selection: the word rule (letters, decimal digits, connector
// punctuation; anything else alone), one mark across all cells, light blue
// over the gold of the query highlight.
#include "window/word_selection.h"

#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "window/qt_app.h"
#include "window/query_highlight.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

const QColor kLightBlue(QStringLiteral("lightblue"));
const QColor kGold(QStringLiteral("gold"));

// The document position of code point `index` of the cell's text (the texts
// here hold no CR, so a line feed is one position either way).
int position_of(const QTextEdit& cell, int index) {
  // Going through UTF-32 makes `index` count whole characters, while the size of the QString
  // prefix counts UTF-16 units, which is how a QTextDocument numbers positions. In "a𝐀b c", index
  // 2 (the "b") has the prefix "a𝐀": two code points but three units, so the position is 3.
  const std::u32string text = cell.toPlainText().toStdU32String();
  return static_cast<int>(QString::fromStdU32String(text.substr(0, index)).size());
}

// Double-clicks the middle of code point `index` of `cell`.
void double_click(QTextEdit& cell, int index) {
  const int pos = position_of(cell, index);
  QTextCursor cursor(cell.document());
  cursor.setPosition(pos);
  const QRect left = cell.cursorRect(cursor);
  cursor.setPosition(position_of(cell, index + 1));
  const QRect right = cell.cursorRect(cursor);
  // When the line wraps right after this character, the next caret lies on the following line and
  // a midpoint of the two would miss the character, so the click lands 2 pixels right of its left
  // edge instead.
  const int x = right.top() == left.top() ? (left.left() + right.left()) / 2 : left.left() + 2;
  QTest::mouseDClick(cell.viewport(), Qt::LeftButton, {}, QPoint(x, left.center().y()));
}

// The texts under the light-blue marks of a cell.
QStringList light_blue_marks(const QTextEdit& cell) {
  QStringList marks;
  for (const QTextEdit::ExtraSelection& selection : cell.extraSelections()) {
    // Other extra selections of the cell are left out by their background colour.
    if (selection.format.background().color() == kLightBlue)
      marks << selection.cursor.selectedText();
  }
  return marks;
}

// Counts exact matches of the 8-bit RGB values, so pixels blended at the edges of glyphs count for
// neither colour.
int count_pixels(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y).rgb() == color.rgb();
  }
  return count;
}

// Cells are attached to the selection directly and live in a window of their own; the grid
// supplies the selection's constructor argument and the cell font.
class WordSelectionTest : public ::testing::Test {
 protected:
  WordSelectionTest() : grid_(&table_frame_), selection_(grid_) {
    layout_ = new QVBoxLayout(&window_);
    window_.resize(600, 400);
  }

  // The window owns the cell, so the reference holds until the fixture is destroyed.
  QTextEdit& add_cell(const QString& text) {
    auto* cell = new QTextEdit(&window_);
    cell->setFont(grid_.cell_font());
    cell->setPlainText(text);
    layout_->addWidget(cell);
    selection_.attach(cell);
    cell->setReadOnly(true);
    return *cell;
  }

  // Call after adding the cells and before clicking, since the click points come from the laid-out
  // text.
  void show() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // The order matters: each member is built from those above it, and `window_` with its cells is
  // destroyed before `selection_` and `grid_`.
  QWidget table_frame_;
  TableGrid grid_;
  WordSelection selection_;
  QWidget window_;
  QVBoxLayout* layout_ = nullptr;
};

// `mark` and `selection` are separate because they can differ: a double-clicked space is marked
// but gives an empty selection.
struct ClickCase {
  const char* name;
  const char* text;
  int index;  // code point double-clicked
  const char* mark;
  const char* selection;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class WordRuleTest : public WordSelectionTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WordRuleTest, MarksTheWordUnderThePointer) {
  const ClickCase& c = GetParam();
  QTextEdit& cell = add_cell(QString::fromUtf8(c.text));
  show();
  double_click(cell, c.index);
  // Comparing whole lists also proves that there is exactly one mark.
  EXPECT_EQ(light_blue_marks(cell), QStringList{QString::fromUtf8(c.mark)});
  EXPECT_EQ(selection_.current_selection(), QString::fromUtf8(c.selection));
  // Qt's own word selection must not have run on top of ours.
  EXPECT_FALSE(cell.textCursor().hasSelection());
}

// In "１格" the full-width digit is a decimal digit and joins the letter, while "²" is not one and
// ends "ženy". "・" is punctuation but no connector, so it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Words, WordRuleTest,
    ::testing::Values(ClickCase{"middle_of_word", "ženami a ženy", 2, "ženami", "ženami"},
                      ClickCase{"space", "ženami a ženy", 6, " ", ""},
                      ClickCase{"kaku", "1. pád(１格・主格)", 8, "１格", "１格"},
                      ClickCase{"shu", "1. pád(１格・主格)", 10, "主格", "主格"},
                      ClickCase{"middle_dot", "1. pád(１格・主格)", 9, "・", "・"},
                      ClickCase{"parenthesis", "(ženy)", 0, "(", "("},
                      ClickCase{"underscore_joins", "foo_bar baz", 5, "foo_bar", "foo_bar"},
                      ClickCase{"superscript_splits", "ženy² muži", 1, "ženy", "ženy"},
                      ClickCase{"non_bmp_letter", "a𝐀b c", 2, "a𝐀b", "a𝐀b"},
                      ClickCase{"on_non_bmp_letter", "a𝐀b c", 1, "a𝐀b", "a𝐀b"},
                      ClickCase{"second_line", "x y\nženami", 6, "ženami", "ženami"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(WordSelectionTest, OnlyTheNewestWordStaysMarked) {
  QTextEdit& first = add_cell(QStringLiteral("žena ženy"));
  QTextEdit& second = add_cell(QStringLiteral("muž muži"));
  auto* gone = new QTextEdit(&window_);
  selection_.attach(gone);
  show();
  delete gone;  // a cell that no longer exists is skipped

  double_click(first, 0);
  // Index 6 is the "e" of "ženy", so the mark must move within one cell before the next click
  // moves it to another.
  double_click(first, 6);
  EXPECT_EQ(light_blue_marks(first), QStringList{QStringLiteral("ženy")});
  double_click(second, 5);
  EXPECT_TRUE(light_blue_marks(first).isEmpty());
  EXPECT_EQ(light_blue_marks(second), QStringList{QStringLiteral("muži")});
  EXPECT_EQ(selection_.current_selection(), QStringLiteral("muži"));
}

TEST_F(WordSelectionTest, LightBlueShowsOverGold) {
  const QString text = QStringLiteral("ženy a muži");
  QTextEdit& cell = add_cell(text);
  set_up_query_highlight(&cell, lookup::ShownCell{"ženy a muži", {{0, 4}}});
  QTextEdit& other = add_cell(QStringLiteral("muži"));
  show();

  // Without this check, the later count of zero gold pixels would pass even if no gold had ever
  // been painted.
  EXPECT_GT(count_pixels(cell.viewport()->grab().toImage(), kGold), 0);
  // The click marks "ženy", the same four characters that the gold covers, so no gold pixel may be
  // left.
  double_click(cell, 1);
  const QImage marked = cell.viewport()->grab().toImage();
  EXPECT_EQ(count_pixels(marked, kGold), 0);
  EXPECT_GT(count_pixels(marked, kLightBlue), 0);

  // The gold comes back once the light blue moves elsewhere.
  double_click(other, 1);
  const QImage unmarked = cell.viewport()->grab().toImage();
  EXPECT_GT(count_pixels(unmarked, kGold), 0);
  EXPECT_EQ(count_pixels(unmarked, kLightBlue), 0);
}

}  // namespace
}  // namespace zorvek::window
