// The copy shortcut: both Control+C and Meta+C, anywhere in the window, after
// the focused widget's own copy, and the status line that confirms it.
#include "window/copy_action.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "window/event_loop.h"
#include "window/input_router.h"
#include "window/qt_app.h"
#include "window/table_grid.h"
#include "window/word_selection.h"

namespace zorvek::window {
namespace {

const QString kSentinel = QStringLiteral("sentinel");
const QString kPrefix = QStringLiteral("コピーしました: ");

QString clipboard_text() {
  return QGuiApplication::clipboard()->text();
}

// Lets the queued copy (if any) run.
void settle() {
  test_support::settle_event_loop();
}

class CopyActionTest : public ::testing::Test {
 protected:
  CopyActionTest() : grid_(&table_frame_), selection_(grid_) {
    auto* layout = new QVBoxLayout(&root_);
    entry_ = new QLineEdit(&root_);
    cell_ = new QTextEdit(&root_);
    status_ = new StatusLine(&root_);
    layout->addWidget(entry_);
    layout->addWidget(cell_);
    layout->addWidget(status_);
    cell_->setPlainText(QStringLiteral("ženy a muži"));
    selection_.attach(cell_);
    cell_->setReadOnly(true);
    copy_ = new CopyAction(selection_, status_, &root_);
    // Key presses reach the copy shortcut as they do in the main window.
    auto* route = new InputRouter(&root_, &root_);
    route->add([this](QWidget* target, QEvent* event) { return copy_->see_input(target, event); });
    root_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&root_));
    QGuiApplication::clipboard()->setText(kSentinel);
  }

  // Double-clicks the character after document position `pos` of the cell.
  void double_click_after(int pos) {
    QTextCursor cursor(cell_->document());
    cursor.setPosition(pos);
    QTest::mouseDClick(cell_->viewport(), Qt::LeftButton, {},
                       cell_->cursorRect(cursor).center() + QPoint(2, 0));
  }

  // Picks the first word of the cell, "ženy".
  void pick_first_word() {
    double_click_after(1);
    ASSERT_EQ(selection_.current_selection(), QStringLiteral("ženy"));
  }

  QWidget table_frame_;
  TableGrid grid_;
  WordSelection selection_;
  QWidget root_;
  QLineEdit* entry_ = nullptr;
  QTextEdit* cell_ = nullptr;
  StatusLine* status_ = nullptr;
  CopyAction* copy_ = nullptr;
};

TEST_F(CopyActionTest, NothingPickedCopiesNothing) {
  QTest::keyClick(cell_, Qt::Key_C, Qt::ControlModifier);
  settle();
  EXPECT_EQ(clipboard_text(), kSentinel);
  EXPECT_TRUE(status_->text().isEmpty());
}

TEST_F(CopyActionTest, PickingASpaceLeavesNothingToCopy) {
  pick_first_word();
  double_click_after(4);  // the space after "ženy"
  EXPECT_TRUE(selection_.current_selection().isEmpty());
  QTest::keyClick(cell_, Qt::Key_C, Qt::ControlModifier);
  settle();
  EXPECT_EQ(clipboard_text(), kSentinel);
  EXPECT_TRUE(status_->text().isEmpty());
}

TEST_F(CopyActionTest, CopyKeys) {
  pick_first_word();
  struct Case {
    Qt::KeyboardModifiers modifiers;
    bool copies;
  };
  const Case cases[] = {{Qt::ControlModifier, true},
                        {Qt::MetaModifier, true},
                        {Qt::ControlModifier | Qt::MetaModifier, true},
                        {Qt::ControlModifier | Qt::ShiftModifier, false},
                        {Qt::AltModifier, false},
                        {Qt::NoModifier, false}};
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setText(kSentinel);
    QTest::keyClick(cell_, Qt::Key_C, c.modifiers);
    settle();
    EXPECT_EQ(clipboard_text(), c.copies ? QStringLiteral("ženy") : kSentinel)
        << "modifiers " << c.modifiers.toInt();
  }
  EXPECT_EQ(status_->text(), kPrefix + QStringLiteral("ženy"));
}

TEST_F(CopyActionTest, FieldCopiesFirstThenThePickedWord) {
  pick_first_word();
  entry_->setText(QStringLiteral("abc"));
  entry_->selectAll();
  entry_->setFocus();
  QTest::keyClick(entry_, Qt::Key_C, Qt::ControlModifier);
  // The field has handled the key: its own copy is on the clipboard...
  EXPECT_EQ(clipboard_text(), QStringLiteral("abc"));
  // ...and then the picked word replaces it.
  EXPECT_TRUE(QTest::qWaitFor([] { return clipboard_text() == QStringLiteral("ženy"); }, 2000));
  EXPECT_EQ(entry_->text(), QStringLiteral("abc"));
}

TEST_F(CopyActionTest, KeysOutsideTheWindowAreIgnored) {
  pick_first_word();
  QLineEdit elsewhere;
  elsewhere.show();
  QTest::keyClick(&elsewhere, Qt::Key_C, Qt::ControlModifier);
  settle();
  EXPECT_EQ(clipboard_text(), kSentinel);
}

TEST_F(CopyActionTest, StatusShowsThirtyCharactersThenClears) {
  // Characters outside the BMP take two UTF-16 units each; the cut counts
  // characters.
  QString text;
  for (int i = 0; i < 35; ++i)
    text += QString::fromUcs4(&U"𝐀𝐁𝐂𝐃𝐄"[i % 5], 1);
  copy_->copy_to_clipboard(text);
  EXPECT_EQ(clipboard_text(), text);
  const QString shown = status_->text();
  ASSERT_TRUE(shown.startsWith(kPrefix));
  EXPECT_EQ(shown.mid(kPrefix.size()).toStdU32String(), text.toStdU32String().substr(0, 30));
  EXPECT_TRUE(QTest::qWaitFor([this] { return status_->text().isEmpty(); }, 5000));
}

}  // namespace
}  // namespace zorvek::window
