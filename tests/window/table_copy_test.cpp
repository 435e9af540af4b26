// The whole table on show to the clipboard: the tab-separated text and the
// HTML table, the status line, the shortcut, and nothing without a table.
#include "window/table_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "window/clipboard_watch.h"
#include "window/copy_action.h"
#include "window/qt_app.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"
#include "window/word_selection.h"

namespace zorvek::window {
namespace {

class TableCopyTest : public ::testing::Test {
 protected:
  TableCopyTest() {
    auto* layout = new QVBoxLayout(&root_);
    layout->addWidget(frame_);
    layout->addWidget(status_);
    root_.show();
    root_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&root_));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }

  QWidget root_;
  QWidget* frame_ = new QWidget(&root_);
  StatusLine* status_ = new StatusLine(&root_);
  TableGrid grid_{frame_};
  TableCopy copy_{&root_, grid_, status_};
};

TEST_F(TableCopyTest, TheShortcutPutsBothFormsOnTheClipboardAndSaysSo) {
  grid_.render_table({{"", "jednotné číslo"}, {"1. pád", "žena  2", "ženy", "extra"}}, "žena");
  QTest::keyClick(grid_.cell_widgets().front(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // As drawn: glossed, the trailing number dropped, padded and cut to three.
  EXPECT_EQ(data->text(),
            QStringLiteral("\tjednotné číslo(単数)\t\n1. pád(１格・主格)\tžena\tženy\n"));
  ASSERT_TRUE(data->hasHtml());
  EXPECT_TRUE(
      data->html().contains(QStringLiteral("<tr><td>1. pád(１格・主格)</td><td>žena</td>")));
  EXPECT_EQ(status_->text(), QStringLiteral("表をコピーしました"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return status_->text().isEmpty(); }, 3000));
}

TEST_F(TableCopyTest, WithoutATableNothingIsCopied) {
  grid_.render_table({{"a", "b", "c"}}, "");
  grid_.clear_table_frame();
  for (int round = 0; round < 2; ++round) {
    copy_.copy_table();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(status_->text().isEmpty());
    grid_.render_table({}, "");  // an empty table
  }
}

using WindowTableCopyTest = testing::WindowTest;

// In the window, with a word picked: Ctrl+Shift+C copies the table, not the
// word, from the field as from the table; Ctrl+C still copies the word.
TEST_F(WindowTableCopyTest, TableCopyInTheWindowLeavesTheWordCopyAlone) {
  look_up(QStringLiteral("tabulka"));
  QTextEdit* cell = cells()[3 * 1 + 1];  // tabulka
  selection()->select_word_at(cell, cell->cursorRect(cell->textCursor()).center());
  ASSERT_EQ(selection()->current_selection(), QStringLiteral("tabulka"));

  for (QWidget* target : {static_cast<QWidget*>(entry()), static_cast<QWidget*>(cell)}) {
    QGuiApplication::clipboard()->clear();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], QStringLiteral("1. pád(１格・主格)\ttabulka\ttabulky"));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(status_label()->text(), QStringLiteral("表をコピーしました"));
  }
  QTest::keyClick(entry(), Qt::Key_C, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("tabulka"));
}

// With the clipboard watch on, a copied word lands in the field; a copied
// table does not (it is no word to look up).
TEST_F(WindowTableCopyTest, TheClipboardWatchLeavesACopiedTableOutOfTheField) {
  look_up(QStringLiteral("tabulka"));
  clipboard_watch()->toggle_clipboard();
  ASSERT_TRUE(clipboard_watch()->clipboard_on());
  entry()->setText(QStringLiteral("tabulka"));
  table_copy()->copy_table();
  clipboard_watch()->check_clipboard();
  EXPECT_EQ(entry()->text(), QStringLiteral("tabulka"));
  QGuiApplication::clipboard()->setText(QStringLiteral("slovo"));
  clipboard_watch()->check_clipboard();
  EXPECT_EQ(entry()->text(), QStringLiteral("slovo"));
  clipboard_watch()->toggle_clipboard();
}

}  // namespace
}  // namespace zorvek::window
