// The main window: its layout, the Return key and the fetch button, and how
// each outcome of a word lookup is shown against a loopback service.
#include "window/main_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "window/choice_bar.h"
#include "window/elided_label.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"

namespace zorvek::window::testing {
namespace {

// Puts words into the real window, by look_up or a key press, and compares what it then shows,
// which message boxes came up and which requests the site logged. A MessageBoxWatch has to exist
// before the lookup that raises a box; its optional callback inspects the window while that box is
// still open. Table cells come as one flat list, three to a row, so row r and column c sit at
// index 3 * r + c. Comparing two such lists compares widget pointers, so equality means the table
// was left standing, not drawn again with the same text.
const QString kInputErrorTitle = QStringLiteral("入力エラー");
const QString kInputErrorText = QStringLiteral("単語を入力してください。");
const QString kBaseFormTabulka = QStringLiteral("原形（分綴）：ta-bul-ka");

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, LaysOutItsElementsTopToBottom) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Zorvek（Mac版）"));
  EXPECT_EQ(fetch_button()->text(), QStringLiteral("取得"));
  EXPECT_EQ(btn_clipboard()->text(), QStringLiteral("クリップボード：OFF"));
  EXPECT_TRUE(entry()->text().isEmpty());
  EXPECT_TRUE(lemma_label()->text().isEmpty());
  EXPECT_TRUE(status_label()->text().isEmpty());
  EXPECT_FALSE(choice_bar_shown());

  struct FontCase {
    const QWidget* widget;
    int points;
    bool bold;
  };
  const FontCase fonts[] = {
      {entry(), 18, true},       {fetch_button(), 18, true},  {btn_clipboard(), 14, false},
      {lemma_label(), 16, true}, {status_label(), 12, false},
  };
  for (const FontCase& f : fonts) {
    // QFont::family gives the family that was asked for, so this holds even where the font is not
    // installed and another is substituted.
    EXPECT_EQ(f.widget->font().family(), QStringLiteral("Hiragino Sans"));
    EXPECT_EQ(f.widget->font().pointSize(), f.points);
    EXPECT_EQ(f.widget->font().bold(), f.bold);
  }

  // The word field is 20 characters wide: room for 20 "0" of its font.
  const qreal twenty = QFontMetricsF(entry()->font()).horizontalAdvance(QString(20, '0'));
  EXPECT_GE(entry()->width(), std::ceil(twenty));
  // The 40 pixels allow for the frame and margins around the text, yet still fail a field that
  // stretches with the window.
  EXPECT_LT(entry()->width(), std::ceil(twenty) + 40);

  look_up(QStringLiteral("tabulka"));
  // y() alone is relative to the parent widget, and these widgets need not share one, so the tops
  // are compared in window coordinates.
  const auto top = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); };
  EXPECT_LT(top(entry()), top(lemma_label()));
  EXPECT_LT(top(lemma_label()), top(sizer_frame()));
  EXPECT_LT(top(sizer_frame()), top(table_frame()));
  EXPECT_LT(top(cells().back()), top(status_label()));
  // The window has grown to show the whole table.
  EXPECT_LE(cells().back()->mapTo(&window_, QPoint(0, 0)).y() + cells().back()->height(),
            window_.height());
}

TEST_F(MainWindowTest, NothingHasTheFocusAtStart) {
  const QWidget* focus = QApplication::focusWidget();
  // The message is built only when the check fails, which needs a non-null focus, so the
  // dereference cannot meet null.
  EXPECT_TRUE(focus == nullptr || focus == &window_) << focus->objectName().toStdString();
}

TEST_F(MainWindowTest, ReturnLooksUpOncePerPressWhereverTheFocusIs) {
  struct Case {
    const char* name;
    // A function rather than a pointer: the first cell is fetched at its own turn, after earlier
    // lookups may have replaced the table.
    std::function<QWidget*()> focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::size_t requests;
  };
  // Return must give exactly one request even where the focused button or cell could handle the
  // key itself as well; keypad Enter must give none.
  const Case cases[] = {
      {"Return in the field", [&] { return entry(); }, Qt::Key_Return, Qt::NoModifier, 1},
      {"Return on the fetch button", [&] { return fetch_button(); }, Qt::Key_Return, Qt::NoModifier,
       1},
      {"Return on a table cell", [&] { return static_cast<QWidget*>(cells().front()); },
       Qt::Key_Return, Qt::NoModifier, 1},
      {"keypad Enter in the field", [&] { return entry(); }, Qt::Key_Enter, Qt::KeypadModifier, 0},
      {"keypad Enter on the fetch button", [&] { return fetch_button(); }, Qt::Key_Enter,
       Qt::KeypadModifier, 0},
  };
  // The case that focuses a table cell needs a table on show.
  look_up(QStringLiteral("tabulka"));
  for (const Case& c : cases) {
    QWidget* target = c.focus();
    target->setFocus();
    QApplication::processEvents();
    // Each round starts with a valid word, so a count of zero cannot come from an empty field.
    entry()->setText(QStringLiteral("tabulka"));
    // The site's log grows through the whole test, so a round is judged by the difference.
    const std::size_t before = site_.requests().size();
    QTest::keyClick(target, c.key, c.modifiers);
    wait_for_lookup();
    EXPECT_EQ(site_.requests().size() - before, c.requests) << c.name;
  }
}

TEST_F(MainWindowTest, ReturnRightAfterStartWarns) {
  MessageBoxWatch boxes;
  // The key goes to the window itself, with the field still empty, so the warning appears and no
  // request is sent.
  QTest::keyClick(&window_, Qt::Key_Return);
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes.seen()[0].title, kInputErrorTitle);
  EXPECT_EQ(boxes.seen()[0].text, kInputErrorText);
  EXPECT_TRUE(site_.requests().empty());
}

TEST_F(MainWindowTest, EmptyOrBlankWordWarnsAndChangesNothing) {
  look_up(QStringLiteral("tabulka"));
  const std::vector<QTextEdit*> table = cells();
  // Nothing at all, plain spaces, and a mix of tab, ideographic space and newline: trimming has to
  // cover Unicode white space, not just ASCII blanks.
  for (const QString& word : {QString(), QStringLiteral("   "), QStringLiteral("\t\u3000\n")}) {
    // A new watch each round, so the count below covers this word only.
    MessageBoxWatch boxes;
    look_up(word);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.seen()[0].title, kInputErrorTitle);
    EXPECT_EQ(boxes.seen()[0].text, kInputErrorText);
    EXPECT_EQ(cells(), table);
    EXPECT_EQ(lemma_label()->text(), kBaseFormTabulka);
  }
  // Only the lookup that set up the table reached the site.
  EXPECT_EQ(site_.requests(), std::vector<std::string>{"slovo=tabulka"});
}

TEST_F(MainWindowTest, TablePageShowsItsFirstTenRowsAndTheBaseForm) {
  MessageBoxWatch boxes;
  // The blanks around the word are trimmed before the request is made, as the logged
  // "slovo=tabulka" shows.
  look_up(QStringLiteral("  tabulka \n"));
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_EQ(site_.requests(), std::vector<std::string>{"slovo=tabulka"});
  EXPECT_EQ(lemma_label()->text(), kBaseFormTabulka);
  ASSERT_EQ(cells().size(), 30u);
  struct Expected {
    std::size_t row;
    std::size_t col;
    QString text;
  };
  // The remarks give the page's side of each case: trailing numbers are dropped, so "x 1 2" shows
  // as "x", a short row is padded with empty cells and a long one is cut to three.
  const Expected texts[] = {
      {0, 1, QStringLiteral("jednotné číslo(単数)")},
      {1, 0, QStringLiteral("1. pád(１格・主格)")},
      {1, 2, QStringLiteral("tabulky")},   // "tabulky 2"
      {2, 2, QString()},                   // a row of two cells
      {3, 2, QStringLiteral("tabulkám")},  // a row of five cells
      {4, 2, QStringLiteral("x")},         // "x 1 2"
      {8, 0, QStringLiteral("PŘECHODNÍK PŘÍTOMNÝ, M.(副動詞現在男性形) (tvary)")},
      {9, 0, QStringLiteral("přechodník přítomný, ž. + s.(副動詞現在女性・中性形)")},
  };
  for (const Expected& e : texts) {
    EXPECT_EQ(cell_text(cells()[3 * e.row + e.col]), e.text) << e.row << "," << e.col;
  }
  for (const QTextEdit* cell : cells()) {
    EXPECT_FALSE(cell_text(cell).startsWith(QStringLiteral("řádek"))) << "rows 11 and 12 are cut";
  }

  // Heights are checked in text lines, so the expectations do not hang on the pixel size of the
  // font.
  const auto lines = [&](std::size_t row, std::size_t col) {
    return TableGrid::cell_height_lines(cells()[3 * row + col]);
  };
  EXPECT_EQ(lines(1, 1), 1);  // tabulka
  // A lower bound, because where the text wraps depends on the metrics of the font in use.
  EXPECT_GE(lines(7, 1), 3);  // the long wrapped form
  EXPECT_EQ(lines(2, 2), 1);  // the padded empty cell
  // The masculine transgressive header gets two lines although its text
  // needs three, as the same text in the second column shows.
  EXPECT_EQ(lines(8, 0), 2);
  EXPECT_GE(lines(8, 1), 3);
  // The cells of one grid row share its height.
  QApplication::processEvents();
  // Column 1 of row 7 wraps to three lines or more, and the cell beside it must be just as tall
  // whatever its own text needs.
  EXPECT_EQ(cells()[3 * 7]->height(), cells()[3 * 7 + 1]->height());
}

// The gender line appears under the base form only for a page that gives a
// gender, and goes again with the next table that has none.
TEST_F(MainWindowTest, GenderLineFollowsThePage) {
  // Gives a second word the page with a gender, while "tabulka" keeps one without.
  site_.on_word("tabulky", {"table_tabulka_rod.html"});
  auto* gender = window_.findChild<ElidedLabel*>(QStringLiteral("gender_label"));
  ASSERT_NE(gender, nullptr);
  // The label exists from the start and is only hidden, so a pointer to it can be used through the
  // whole test.
  EXPECT_FALSE(gender->isVisible());

  look_up(QStringLiteral("tabulky"));
  EXPECT_EQ(lemma_label()->text(), kBaseFormTabulka);
  EXPECT_TRUE(gender->isVisible());
  EXPECT_EQ(gender->text(), QStringLiteral("性：ž.（女性）"));
  EXPECT_GT(gender->y(), lemma_label()->y());

  look_up(QStringLiteral("tabulka"));
  EXPECT_FALSE(gender->isVisible());
  // The text is cleared as well as hidden, so no old gender is left in the label.
  EXPECT_TRUE(gender->text().isEmpty());
}

TEST_F(MainWindowTest, ChoicesEmptyTheTableAndShowOneButtonPerEntry) {
  // Puts a table and a base form on show first; without them the emptiness checked below would
  // prove nothing.
  look_up(QStringLiteral("tabulka"));
  look_up(QStringLiteral("pes"));
  EXPECT_TRUE(cells().empty());
  EXPECT_TRUE(lemma_label()->text().isEmpty());
  ASSERT_TRUE(choice_bar_shown());
  EXPECT_EQ(homonym_frame()->choice_label()->text(), QStringLiteral("同音異義語選択："));

  const std::vector<QPushButton*> buttons = choice_buttons();
  ASSERT_EQ(buttons.size(), 3u);
  // text() returns the raw label, in which Qt reads a single "&" as the mark of a shortcut key; a
  // literal one therefore has to be doubled.
  const QString expected[] = {QStringLiteral("pes1"), QStringLiteral("pes 2"),
                              QStringLiteral("Pes && spol.")};  // "&&" shows one "&"
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->text(), expected[i]);
    EXPECT_EQ(buttons[i]->font().pointSize(), 16);
  }
  // One row, left to right, below the table area.
  QApplication::processEvents();
  const auto pos = [&](const QWidget* w) { return w->mapTo(&window_, QPoint(0, 0)); };
  // First and last button at the same height: the three have not wrapped onto a second row.
  EXPECT_EQ(pos(buttons[0]).y(), pos(buttons[2]).y());
  EXPECT_LT(pos(buttons[0]).x(), pos(buttons[1]).x());
  EXPECT_LT(pos(buttons[1]).x(), pos(buttons[2]).x());
  EXPECT_GT(pos(buttons[0]).y(), pos(homonym_frame()->choice_label()).y());
  EXPECT_GE(pos(homonym_frame()).y(), pos(table_frame()).y());
}

TEST_F(MainWindowTest, NotFoundClearsTableBaseFormAndChoicesOnceDismissed) {
  struct Case {
    const char* before;
    std::size_t cells_behind_box;
    bool choices_behind_box;
  };
  // The two states a lookup can leave behind: a table of 30 cells without choices, and choices
  // without a table.
  for (const Case c : {Case{"tabulka", 30, false}, Case{"pes", 0, true}}) {
    look_up(QString::fromUtf8(c.before));
    // The base form line for "tabulka", but an empty string for "pes", as choices clear it.
    const QString base_form = lemma_label()->text();
    // Shows that the callback really ran; otherwise its checks could be skipped without a failure.
    bool looked = false;
    // Runs while the box is open, when the earlier result must still be on show. The clearing is
    // checked after look_up has returned.
    MessageBoxWatch boxes([&](const SeenBox&) {
      looked = true;
      EXPECT_EQ(cells().size(), c.cells_behind_box) << c.before;
      EXPECT_EQ(lemma_label()->text(), base_form);
      EXPECT_EQ(choice_bar_shown(), c.choices_behind_box);
    });
    look_up(QStringLiteral("nic"));
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_TRUE(looked);
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("検索結果"));
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("変化表が見つかりませんでした。"));
    EXPECT_TRUE(cells().empty()) << c.before;
    EXPECT_TRUE(lemma_label()->text().isEmpty());
    EXPECT_FALSE(choice_bar_shown());
  }
}

TEST_F(MainWindowTest, FailureLeavesEverythingOnShowBehindTheErrorBox) {
  look_up(QStringLiteral("tabulka"));
  const std::vector<QTextEdit*> table = cells();
  struct Case {
    const char* name;
    std::function<void()> break_service;
    QString sentence;  // after the description and a blank line
  };
  // The order matters: the first case needs a running site to answer with status 500, and the
  // second stops that site for the rest of the test.
  const Case cases[] = {
      {"error status", [] {}, QStringLiteral("サーバーがエラー（HTTP 500）を返しました。")},
      {"no connection", [&] { site_.stop(); },
       QStringLiteral("サーバーに接続を拒否されました。しばらくしてからもう一度お試しください。")},
  };
  for (const Case& c : cases) {
    c.break_service();
    // Checked twice, here behind the open box and again after it is dismissed, since a failure
    // must not clear anything at either point.
    MessageBoxWatch boxes([&](const SeenBox&) {
      EXPECT_EQ(cells(), table) << c.name;
      EXPECT_EQ(lemma_label()->text(), kBaseFormTabulka);
    });
    look_up(QStringLiteral("chyba"));
    ASSERT_EQ(boxes.seen().size(), 1u) << c.name;
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("エラー"));
    // The text is a fixed prefix, a description, a blank line and a fixed sentence. The wording of
    // the description is left open; only the two ends are pinned.
    EXPECT_TRUE(boxes.seen()[0].text.startsWith(QStringLiteral("取得に失敗しました: ")));
    EXPECT_GT(boxes.seen()[0].text.size(), QStringLiteral("取得に失敗しました: ").size());
    EXPECT_TRUE(boxes.seen()[0].text.endsWith(QStringLiteral("\n\n") + c.sentence))
        << boxes.seen()[0].text.toStdString();
    EXPECT_EQ(cells(), table) << c.name;
    EXPECT_EQ(lemma_label()->text(), kBaseFormTabulka);
  }
}

TEST_F(MainWindowTest, LaterTablesUseTheChangedColumnWidths) {
  look_up(QStringLiteral("tabulka"));
  // Column 0 starts out as wide as column 1, so this one measure serves for both: column 0 must
  // keep it and column 1 must exceed it.
  const int width_20 = cells()[1]->width();
  grid()->set_col_width(1, 30);
  // The new width is judged on a table drawn after the change.
  look_up(QStringLiteral("tabulka"));
  EXPECT_EQ(cells()[0]->width(), width_20);
  EXPECT_GT(cells()[1]->width(), width_20);
  // Cells 1 and 4 are column 1 in rows 0 and 1: the width belongs to the column, heading row
  // included.
  EXPECT_EQ(cells()[1]->width(), cells()[4]->width());
}

}  // namespace
}  // namespace zorvek::window::testing
