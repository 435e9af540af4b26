// Keyboard and assistive access: Ctrl+L to the field, Escape empties it
// unless a lookup runs, cells out of the Tab chain, accessible names.
#include "window/keyboard_access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

#include "window/main_window.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"

namespace zorvek::window::testing {
namespace {

// Checks the keyboard handling both through the whole window of the shared fixture and on a bare
// KeyboardAccess whose busy answer is fixed by the test. Most tests first put the focus on a
// chosen widget and send the key there, because the result depends on who receives it. Names are
// read through Qt's accessibility interface, the way an assistive tool would get them; a widget
// without such an interface yields an empty string, so it fails a comparison instead of crashing.
QString accessible_name(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST(CellAccessibleNameTest, RowHeadingColumnHeadingAndText) {
  // Row 0 and column 0 hold the headings. A body cell joins row heading, column heading and its
  // own text with " / ", and an empty part takes its separator with it: (2,2) has no text, so its
  // name ends after "plurál".
  lookup::ShownRows rows = {{{"", {}}, {"singulár", {}}, {"plurál", {}}},
                            {{"1. pád", {}}, {"žena", {}}, {"ženy", {}}},
                            {{"2. pád", {}}, {"ženy", {}}, {"", {}}}};
  struct Case {
    std::size_t row;
    std::size_t col;
    QString name;
  };
  const Case cases[] = {
      {1, 1, QStringLiteral("1. pád / singulár / žena")},
      {2, 2, QStringLiteral("2. pád / plurál")},  // an empty cell: its headings
      {0, 1, QStringLiteral("singulár")},         // a heading is not repeated
      {1, 0, QStringLiteral("1. pád")},
      {0, 0, QString()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cell_accessible_name(rows, c.row, c.col), c.name) << c.row << "," << c.col;
}

using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, CtrlLFocusesTheFieldWithItsTextSelected) {
  look_up(QStringLiteral("tabulka"));
  // A table cell (row 1, column 1), a button and the window itself; the casts give the list a
  // single element type.
  for (QWidget* from : {static_cast<QWidget*>(cells()[4]), static_cast<QWidget*>(btn_clipboard()),
                        static_cast<QWidget*>(&window_)}) {
    from->setFocus();
    // A selection left from the round before would satisfy the check below even if the shortcut
    // selected nothing.
    entry()->deselect();
    QTest::keyClick(from, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), entry());
    EXPECT_EQ(entry()->selectedText(), QStringLiteral("tabulka"));
  }
}

TEST_F(KeyboardTest, EscapeInTheFieldEmptiesIt) {
  look_up(QStringLiteral("tabulka"));
  // Elsewhere Escape leaves the field alone.
  cells()[4]->setFocus();
  QTest::keyClick(cells()[4], Qt::Key_Escape);
  EXPECT_EQ(entry()->text(), QStringLiteral("tabulka"));

  entry()->setFocus();
  QTest::keyClick(entry(), Qt::Key_Escape);
  EXPECT_TRUE(entry()->text().isEmpty());

  // With the completions on show, the first Escape only closes them.
  QTest::keyClicks(entry(), QStringLiteral("ta"));
  QAbstractItemView* popup = entry()->completer()->popup();
  // The list may open only once events have been processed. Without the assertion the next Escape
  // could go to a hidden popup.
  ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());
  // Exactly what was typed: closing the list neither completes the word nor empties the field.
  EXPECT_EQ(entry()->text(), QStringLiteral("ta"));
  QTest::keyClick(entry(), Qt::Key_Escape);
  EXPECT_TRUE(entry()->text().isEmpty());
}

TEST(KeyboardAccessTest, EscapeIsLeftToARunningLookup) {
  // Idle, Escape empties the field; busy, the text must stay.
  for (const bool busy : {false, true}) {
    QWidget root;
    auto* entry = new QLineEdit(QStringLiteral("žena"), &root);
    auto* frame = new QWidget(&root);
    auto* layout = new QVBoxLayout(&root);
    layout->addWidget(entry);
    layout->addWidget(frame);
    // Declared after root, grid and keys are destroyed before the widgets they were given.
    TableGrid grid(frame);
    KeyboardAccess keys(&root, entry, grid, [busy] { return busy; });
    // A widget takes the keyboard focus only once its window is shown.
    root.show();
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_EQ(entry->text().isEmpty(), !busy) << "busy " << busy;
  }
}

TEST_F(KeyboardTest, TabSkipsTheCells) {
  look_up(QStringLiteral("pes"));
  choice_buttons()[1]->click();  // a table, and the choice bar gone
  wait_for_lookup();
  // Widgets given to deleteLater live on until their deferred deletion is handled, so flush them
  // before walking the Tab chain.
  run_deferred_deletes();
  look_up(QStringLiteral("tabulka"));
  ASSERT_EQ(cells().size(), 30u);
  entry()->setFocus();
  std::set<QWidget*> reached;
  // Forty presses outnumber the 30 cells, so a chain that did run through the table would show up
  // in the set, which absorbs repeats when the chain wraps round.
  for (int i = 0; i < 40; ++i) {
    reached.insert(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_TRUE(reached.count(entry()));
  EXPECT_TRUE(reached.count(fetch_button()));
  EXPECT_TRUE(reached.count(btn_clipboard()));
  for (QTextEdit* cell : cells()) {
    EXPECT_FALSE(reached.count(cell));
    EXPECT_EQ(cell->focusPolicy(), Qt::ClickFocus);  // a click still focuses it
  }
}

TEST_F(KeyboardTest, TheFieldTheButtonsAndTheCellsHaveAccessibleNames) {
  EXPECT_EQ(accessible_name(entry()), QStringLiteral("単語"));
  EXPECT_EQ(accessible_name(fetch_button()), QStringLiteral("取得"));
  EXPECT_EQ(accessible_name(btn_clipboard()), QStringLiteral("クリップボード：OFF"));
  btn_clipboard()->click();
  EXPECT_EQ(accessible_name(btn_clipboard()), QStringLiteral("クリップボード：ON"));
  // Switched off again so that clipboard text cannot replace the word in the field during the
  // lookups below.
  btn_clipboard()->click();

  look_up(QStringLiteral("tabulka"));
  EXPECT_EQ(accessible_name(cells()[3 * 1 + 1]),
            QStringLiteral("1. pád(１格・主格) / jednotné číslo(単数) / tabulka"));
  // Row 0, column 1 is a heading cell, so its name is its own text alone.
  EXPECT_EQ(accessible_name(cells()[1]), QStringLiteral("jednotné číslo(単数)"));
  // The names follow the table: a table drawn again is named again.
  grid()->redraw();
  EXPECT_EQ(accessible_name(cells()[3 * 1 + 1]),
            QStringLiteral("1. pád(１格・主格) / jednotné číslo(単数) / tabulka"));

  look_up(QStringLiteral("pes"));
  EXPECT_EQ(accessible_name(choice_buttons()[0]), choice_buttons()[0]->text());
}

}  // namespace
}  // namespace zorvek::window::testing
