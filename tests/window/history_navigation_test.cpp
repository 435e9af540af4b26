// Going back and forward through the tables of the run, and completing the
// word field from the words whose tables were shown.
#include "window/history_navigation.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/choice_bar.h"
#include "window/main_window.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"

namespace zorvek::window::testing {
namespace {

const QString kTabulka = QStringLiteral("tabulka");
const QString kPise = QStringLiteral("píše");
const QString kBaseFormTabulka = QStringLiteral("原形（分綴）：ta-bul-ka");

class HistoryTest : public WindowTest {
 protected:
  HistoryTest() { site_.on_word("píše", {"verb_psat.html"}); }

  // What is on show, to compare a table shown again with the first showing.
  struct View {
    std::vector<QString> cells;
    QString base_form;
    QString field;
    std::size_t highlighted_cells = 0;
    bool operator==(const View&) const = default;
  };
  View view() const {
    View v{{}, lemma_label()->text(), entry()->text(), 0};
    for (const QTextEdit* cell : cells())
      v.cells.push_back(cell_text(cell));
    for (const auto& row : grid()->shown_rows()) {
      for (const auto& cell : row)
        v.highlighted_cells += cell.highlights.empty() ? 0 : 1;
    }
    return v;
  }

  // Looks up tabulka, then píše; returns what each showed.
  std::pair<View, View> show_two_tables() {
    MessageBoxWatch boxes([](const SeenBox& box) { ADD_FAILURE() << box.text.toStdString(); });
    look_up(kTabulka);
    const View first = view();
    look_up(kPise);
    const View second = view();
    return {first, second};
  }
};

// The press shows another table, which replaces the cell pressed on; the
// release then reaches the window.
void side_button_click(QWidget* widget, Qt::MouseButton button) {
  QWidget* window = widget->window();
  QTest::mousePress(widget, button);
  QTest::mouseRelease(window, button);
}

struct NavigationKeys {
  const char* name;
  std::function<void(QWidget*)> back;
  std::function<void(QWidget*)> forward;
};

const NavigationKeys kNavigationKeys[] = {
    {"Alt+Left / Alt+Right", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); },
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Right, Qt::AltModifier); }},
    {"Ctrl+[ / Ctrl+] (Command on macOS)",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_BracketLeft, Qt::ControlModifier); },
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_BracketRight, Qt::ControlModifier); }},
    {"mouse back / forward buttons", [](QWidget* w) { side_button_click(w, Qt::BackButton); },
     [](QWidget* w) { side_button_click(w, Qt::ForwardButton); }},
};

TEST_F(HistoryTest, BackAndForwardShowEarlierTablesAgainWithoutARequest) {
  const auto [tabulka, pise] = show_two_tables();
  ASSERT_EQ(tabulka.base_form, kBaseFormTabulka);
  ASSERT_GT(tabulka.highlighted_cells, 0u);
  ASSERT_GT(pise.highlighted_cells, 0u);
  ASSERT_NE(tabulka.cells, pise.cells);
  const std::size_t requests = site_.requests().size();

  for (const NavigationKeys& keys : kNavigationKeys) {
    // From the field and from a cell: the keys act wherever the focus is.
    for (const bool from_field : {true, false}) {
      QWidget* target = from_field ? static_cast<QWidget*>(entry()) : cells().back();
      target->setFocus();
      entry()->setText(QStringLiteral("something typed"));
      keys.back(target);
      EXPECT_EQ(view(), tabulka) << keys.name << (from_field ? " in the field" : " on a cell");
      target = from_field ? static_cast<QWidget*>(entry()) : cells().back();
      keys.back(target);  // nothing further back: stays
      EXPECT_EQ(view(), tabulka) << keys.name;
      keys.forward(target);
      EXPECT_EQ(view(), pise) << keys.name;
    }
  }
  EXPECT_EQ(site_.requests().size(), requests);
}

TEST_F(HistoryTest, ANewLookupAfterGoingBackDropsTheForwardTables) {
  show_two_tables();
  history()->go_back();
  look_up(QStringLiteral("pes"));
  choice_buttons().at(1)->click();  // pes_2: a table, recorded
  wait_for_lookup();
  run_deferred_deletes();
  const auto& recorded = history()->history();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded.at(0).field_word, "tabulka");
  EXPECT_EQ(recorded.at(1).field_word, "pes");
  EXPECT_EQ(recorded.at(1).base_form, "pes 2");  // the button's text: no hyphenation line
  EXPECT_FALSE(history()->go_forward());
}

TEST_F(HistoryTest, TablesThatAreNotShownAreNotRecorded) {
  MessageBoxWatch boxes;
  look_up(kTabulka);
  for (const char* word : {"pes", "nic", "chyba", ""})
    look_up(QString::fromUtf8(word));
  EXPECT_EQ(history()->history().size(), 1u);
}

// After choices or "not found" have emptied the table area, Back first
// brings back the table that was on show before.
TEST_F(HistoryTest, BackFromAnEmptiedTableAreaShowsTheLastTableAndRemovesTheChoiceBar) {
  const auto [tabulka, pise] = show_two_tables();
  look_up(QStringLiteral("pes"));
  ASSERT_TRUE(choice_bar_shown());
  ASSERT_TRUE(cells().empty());
  EXPECT_TRUE(history()->go_back());
  EXPECT_FALSE(choice_bar_shown());
  EXPECT_EQ(view(), pise);
  EXPECT_TRUE(history()->go_back());
  EXPECT_EQ(view(), tabulka);
}

TEST_F(HistoryTest, TheFieldCompletesTheWordsOfTheRunIgnoringCase) {
  show_two_tables();
  look_up(QStringLiteral("  tabulka "));  // the same word again, trimmed
  EXPECT_EQ(history()->completion_words(), (QStringList{kTabulka, kPise}));

  QCompleter* completer = entry()->completer();
  ASSERT_EQ(completer, history()->completer());
  struct Case {
    QString typed;
    QStringList offered;
  };
  const Case cases[] = {
      {QStringLiteral("TAB"), {kTabulka}},
      {QStringLiteral("PÍ"), {kPise}},
      {QStringLiteral("x"), {}},
  };
  for (const Case& c : cases) {
    completer->setCompletionPrefix(c.typed);
    QStringList offered;
    for (int i = 0; completer->setCurrentRow(i); ++i)
      offered.append(completer->currentCompletion());
    EXPECT_EQ(offered, c.offered) << c.typed.toStdString();
  }
}

TEST_F(HistoryTest, ReturnWithTheCompletionsOnShowStillLooksUpOnce) {
  show_two_tables();
  MessageBoxWatch boxes;  // "ta" is no word of the site
  entry()->setFocus();
  entry()->clear();
  const std::size_t before = site_.requests().size();
  QTest::keyClicks(entry(), QStringLiteral("ta"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->completer()->popup()->isVisible(); }));
  QTest::keyClick(entry()->completer()->popup(), Qt::Key_Return);
  wait_for_lookup();
  EXPECT_EQ(site_.requests().size() - before, 1u);
  EXPECT_EQ(site_.requests().back(), "slovo=ta");
}

}  // namespace
}  // namespace zorvek::window::testing
