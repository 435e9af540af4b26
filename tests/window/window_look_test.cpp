// Colours that survive a dark palette, the cells' frame, and no text
// selection of Qt's own in the cells.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "window/main_window.h"
#include "window/window_fixture.h"
#include "window/word_selection.h"

namespace zorvek::window::testing {
namespace {

// A dark theme, as on a desktop set to dark mode.
QPalette dark_palette() {
  QPalette dark;
  const QColor night(0x20, 0x20, 0x20);
  const QColor light(0xf0, 0xf0, 0xf0);
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    dark.setColor(role, night);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, light);
  return dark;
}

class DarkPalette {
 public:
  DarkPalette() : saved_(QApplication::palette()) { QApplication::setPalette(dark_palette()); }
  ~DarkPalette() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

// The format of the character at document position `pos` of `cell`.
QTextCharFormat format_at(const QTextEdit* cell, int pos) {
  QTextCursor cursor(cell->document());
  cursor.setPosition(pos + 1);
  return cursor.charFormat();
}

using WindowLookTest = WindowTest;

TEST_F(WindowLookTest, CellsAndMarksKeepBlackTextUnderADarkPalette) {
  DarkPalette dark;
  look_up(QStringLiteral("tabulka"));
  QTextEdit* marked = cells()[4];  // "tabulka", the looked-up word
  ASSERT_EQ(cell_text(marked), QStringLiteral("tabulka"));
  for (const QTextEdit* cell : {cells()[0], marked}) {
    EXPECT_EQ(cell->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(cell->palette().color(QPalette::Text), QColor(Qt::black));
  }
  const QTextCharFormat gold = format_at(marked, 0);
  EXPECT_EQ(gold.background().color(), QColor(QStringLiteral("gold")));
  EXPECT_EQ(gold.foreground().color(), QColor(Qt::black));

  // What is painted: a white cell inside a grey line, the line visible on
  // the dark window too.
  const QImage image = marked->grab().toImage();
  EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white));
  const QColor line = image.pixelColor(0, image.height() / 2);
  EXPECT_EQ(line, QColor(QStringLiteral("gray")));

  // The light-blue mark keeps black text as well.
  selection()->select_word_at(marked, QPoint(10, 10));
  const QList<QTextEdit::ExtraSelection> marks = marked->extraSelections();
  ASSERT_FALSE(marks.isEmpty());
  EXPECT_EQ(marks.back().format.background().color(), QColor(QStringLiteral("lightblue")));
  EXPECT_EQ(marks.back().format.foreground().color(), QColor(Qt::black));

  // The clipboard button: flat colour with black text, set on the button
  // alone.
  const QString style = btn_clipboard()->styleSheet();
  EXPECT_TRUE(style.contains(QStringLiteral("lightgray")));
  EXPECT_TRUE(style.contains(QStringLiteral("color: black")));
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  const QImage button = btn_clipboard()->grab().toImage();
  EXPECT_EQ(button.pixelColor(button.width() / 2, 3), QColor(QStringLiteral("lightgray")));
}

TEST_F(WindowLookTest, CellsHaveNoSelectionOfQtsOwnAndCopyTakesTheMarkedWord) {
  look_up(QStringLiteral("tabulka"));
  QTextEdit* cell = cells()[22];  // the long wrapped form
  cell->setFocus();
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(cell, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_FALSE(cell->textCursor().hasSelection());
  QTest::mousePress(cell->viewport(), Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseMove(cell->viewport(), QPoint(cell->viewport()->width() - 5, 30));
  QTest::mouseRelease(cell->viewport(), Qt::LeftButton, {},
                      QPoint(cell->viewport()->width() - 5, 30));
  EXPECT_FALSE(cell->textCursor().hasSelection());

  QGuiApplication::clipboard()->clear();
  selection()->select_word_at(cell, QPoint(10, 10));
  ASSERT_EQ(selection()->current_selection(), QStringLiteral("tabulkou"));
  QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
  QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("tabulkou"));
}

TEST_F(WindowLookTest, MessageBoxesUseTheWindowsFamilyAt14Points) {
  QFont seen;
  // The box's font, read while it is open, just before the watch answers it.
  MessageBoxWatch boxes([&](const SeenBox&) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
        seen = box->font();
    }
  });
  look_up(QString());
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(seen.family(), QStringLiteral("Hiragino Sans"));
  EXPECT_EQ(seen.pointSize(), 14);
}

}  // namespace
}  // namespace zorvek::window::testing
