// The homonym choice bar: pressing a choice fetches its entry and removes the
// bar from within the pressed button's own handler; a choice that fails
// leaves the bar, so that the other entries are still a press away.
#include "window/choice_bar.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/table_grid.h"
#include "window/window_fixture.h"

namespace zorvek::window::testing {
namespace {

using ChoiceTest = WindowTest;

TEST_F(ChoiceTest, ChoiceFetchesItsEntryAndRemovesTheBar) {
  look_up(QStringLiteral("pes"));
  ASSERT_EQ(choice_buttons().size(), 3u);
  QPointer<QPushButton> pressed = choice_buttons()[1];
  MessageBoxWatch boxes;
  pressed->click();
  wait_for_lookup();
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_EQ(site_.requests().back(), "id=pes_2&dotaz=pes");
  EXPECT_EQ(cells().size(), 9u);
  // The entry page has no hyphenation line: the button's text "pes 2" is the
  // base form, shown without its trailing number.
  EXPECT_EQ(lemma_label()->text(), QStringLiteral("原形（分綴）：pes"));
  EXPECT_FALSE(choice_bar_shown());
  run_deferred_deletes();
  EXPECT_TRUE(pressed.isNull());
  EXPECT_TRUE(choice_buttons().empty());
  EXPECT_TRUE(homonym_frame()->findChildren<QPushButton*>().isEmpty());
}

// No box: standard error gets the report, and the status line says so for
// a while; the entries stay on offer.
TEST_F(ChoiceTest, FailedChoiceKeepsTheBarAndReportsOnStandardErrorAndTheStatusLine) {
  struct Case {
    const char* name;
    std::size_t button;
    std::function<void()> break_service;
    const char* reported;
    const char16_t* status;
  };
  const Case cases[] = {
      {"error status", 2, [] {}, "500",
       u"取得に失敗しました: サーバーがエラー（HTTP 500）を返しました。"},
      {"no connection", 1, [&] { site_.stop(); }, "zorvek:",
       u"取得に失敗しました: "
       u"サーバーに接続を拒否されました。しばらくしてからもう一度お試しください。"},
  };
  for (const Case& c : cases) {
    look_up(QStringLiteral("pes"));
    ASSERT_EQ(choice_buttons().size(), 3u) << c.name;
    c.break_service();
    MessageBoxWatch boxes;
    // When the failure's message came and when it went.
    QElapsedTimer shown_for;
    qint64 gone_after = -1;
    const QMetaObject::Connection watch = QObject::connect(
        status_line(), &StatusLine::text_changed, status_line(), [&](const QString& text) {
          if (text == QString::fromUtf16(c.status)) {
            shown_for.start();
          } else if (shown_for.isValid() && gone_after < 0) {
            gone_after = shown_for.elapsed();
          }
        });
    ::testing::internal::CaptureStderr();
    choice_buttons()[c.button]->click();
    wait_for_lookup();
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(boxes.seen().empty()) << c.name;
    EXPECT_NE(reported.find(c.reported), std::string::npos) << c.name << ": " << reported;
    EXPECT_TRUE(choice_bar_shown()) << c.name;
    EXPECT_TRUE(cells().empty()) << c.name;
    EXPECT_TRUE(lemma_label()->text().isEmpty()) << c.name;
    run_deferred_deletes();
    EXPECT_EQ(choice_buttons().size(), 3u) << c.name;
    EXPECT_EQ(status_label()->text(), QString::fromUtf16(c.status)) << c.name;
    // Far longer than the 1.2 s of a copy's message (4 s: a timer of that
    // length may fire up to 5 % early, and the clock starts a little after
    // the timer), then gone.
    QTRY_VERIFY_WITH_TIMEOUT(gone_after >= 0, 60'000);
    EXPECT_GE(gone_after, 3500) << c.name;
    EXPECT_TRUE(status_label()->text().isEmpty()) << c.name;
    QObject::disconnect(watch);
  }
}

TEST_F(ChoiceTest, ChoiceNotFoundShowsTheBoxThenRemovesTheBar) {
  look_up(QStringLiteral("pes"));
  bool bar_behind_box = false;
  MessageBoxWatch boxes([&](const SeenBox&) { bar_behind_box = choice_bar_shown(); });
  choice_buttons()[0]->click();
  wait_for_lookup();
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("検索結果"));
  EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("変化表が見つかりませんでした。"));
  EXPECT_TRUE(bar_behind_box);
  EXPECT_FALSE(choice_bar_shown());
  EXPECT_TRUE(cells().empty());
  EXPECT_TRUE(lemma_label()->text().isEmpty());
}

TEST_F(ChoiceTest, ChoicesStayUsableAfterAFailedWordLookup) {
  // "psa" stands in the entry's table, "pes" too: the table marks the word
  // whose lookup failed, not the entry's own word.
  site_.on_word("psa", {"", 500});
  look_up(QStringLiteral("pes"));
  MessageBoxWatch boxes;
  look_up(QStringLiteral("psa"));
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("エラー"));
  ASSERT_TRUE(choice_bar_shown());
  ASSERT_EQ(choice_buttons().size(), 3u);
  QStringList marked;
  QObject::connect(grid(), &TableGrid::cell_made, grid(),
                   [&](QTextEdit*, const lookup::ShownCell& shown) {
                     if (!shown.highlights.empty())
                       marked.append(QString::fromStdString(shown.text));
                   });
  choice_buttons()[1]->click();
  wait_for_lookup();
  EXPECT_EQ(site_.requests().back(), "id=pes_2&dotaz=pes");
  EXPECT_EQ(cells().size(), 9u);
  EXPECT_FALSE(choice_bar_shown());
  EXPECT_EQ(marked, QStringList{QStringLiteral("psa")});
}

TEST_F(ChoiceTest, NewChoicesReplaceTheOldOnes) {
  look_up(QStringLiteral("pes"));
  const QPointer<QPushButton> old_button = choice_buttons()[0];
  look_up(QStringLiteral("pes"));
  run_deferred_deletes();
  EXPECT_TRUE(old_button.isNull());
  EXPECT_EQ(choice_buttons().size(), 3u);
  EXPECT_EQ(homonym_frame()->findChildren<QPushButton*>().size(), 3);
  EXPECT_EQ(homonym_frame()->findChildren<QLabel*>().size(), 1);
}

TEST(ChoiceBar, ClearingFromThePressedButtonsOwnHandlerIsSafe) {
  QWidget parent;
  ChoiceBar bar(&parent);
  std::vector<std::string> chosen;
  QPointer<QPushButton> sender;
  bar.show_choices({{"a", "1", ""}, {"b", "2", "x"}}, [&](const analysis::HomonymItem& item) {
    chosen.push_back(item.id_value);
    bar.clear_choices();
    // Still alive, though no longer on show, while its handler runs.
    EXPECT_FALSE(sender.isNull());
    EXPECT_FALSE(sender->isVisible());
  });
  parent.show();
  EXPECT_TRUE(bar.isVisible());
  sender = bar.choice_buttons()[1];
  sender->click();
  EXPECT_EQ(chosen, std::vector<std::string>{"2"});
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(bar.choice_buttons().empty());
  WindowTest::run_deferred_deletes();
  EXPECT_TRUE(sender.isNull());
}

TEST(ChoiceBar, EachButtonChoosesItsOwnItemAndTheHandlerIsNotCopiedPerButton) {
  // Counts the copies of the handler: a bar that gave every button a copy of
  // a handler holding the whole list grew with entries times buttons.
  struct CountingHandler {
    int* copies;
    std::vector<analysis::HomonymItem>* chosen;
    CountingHandler(int* c, std::vector<analysis::HomonymItem>* ch) : copies(c), chosen(ch) {}
    CountingHandler(const CountingHandler& other) : copies(other.copies), chosen(other.chosen) {
      ++*copies;
    }
    CountingHandler(CountingHandler&&) = default;
    void operator()(const analysis::HomonymItem& item) const { chosen->push_back(item); }
  };
  std::vector<analysis::HomonymItem> items;
  for (int i = 0; i < 250; ++i) {
    const std::string n = std::to_string(i);
    items.push_back({"pes " + n, "e" + n, "dotaz" + n});
  }
  QWidget parent;
  ChoiceBar bar(&parent);
  int copies = 0;
  std::vector<analysis::HomonymItem> chosen;
  bar.show_choices(items, CountingHandler(&copies, &chosen));
  const int copies_when_shown = copies;
  EXPECT_LE(copies_when_shown, 2);

  const std::vector<QPushButton*> buttons = bar.choice_buttons();
  ASSERT_EQ(buttons.size(), kMaxChoiceButtons);
  ASSERT_NE(bar.more_label(), nullptr);
  EXPECT_EQ(bar.more_label()->text(), QStringLiteral("ほか 150 件"));
  for (const std::size_t i : {std::size_t{0}, std::size_t{57}, kMaxChoiceButtons - 1}) {
    EXPECT_EQ(buttons[i]->text().toStdString(), items[i].lemma_text);
    buttons[i]->click();
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), items[i]);
  }
  EXPECT_EQ(copies, copies_when_shown);
}

}  // namespace
}  // namespace zorvek::window::testing
