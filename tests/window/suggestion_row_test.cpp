// "もしかして": a word typed without diacritics that gives no table offers the
// dictionary words it may stand for; pressing one looks it up.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "spelling/suggestions.h"
#include "window/choice_bar.h"
#include "window/window_fixture.h"

namespace zorvek::window {
namespace {

class SuggestionRowTest : public testing::WindowTest {
 protected:
  SuggestionRowTest() {
    site_.on_word("zena", {"not_found.html"});
    site_.on_word("kun", {"choices_pes.html"});
    site_.on_word("žena", {"table_tabulka.html"});
  }

  void use_test_dictionary() {
    lookup_.set_suggester(std::make_shared<const lookup::DiacriticSuggester>(
        std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff"));
  }

  ChoiceBar* row() const { return suggestion_frame(); }
  QStringList offered() const {
    QStringList texts;
    for (const QPushButton* button : row()->choice_buttons())
      texts.append(button->text());
    return texts;
  }
};

TEST_F(SuggestionRowTest, NotFoundOffersTheWordsAndPressingOneLooksItUp) {
  use_test_dictionary();
  testing::MessageBoxWatch boxes;
  look_up(QStringLiteral("zena"));
  ASSERT_EQ(boxes.seen().size(), 1u);  // the not-found box comes first, as ever
  ASSERT_TRUE(row()->isVisible());
  EXPECT_EQ(row()->choice_label()->text(), QStringLiteral("もしかして："));
  ASSERT_EQ(offered(), QStringList{QStringLiteral("žena")});

  row()->choice_buttons().front()->click();
  wait_for_lookup();
  run_deferred_deletes();
  EXPECT_EQ(entry()->text(), QStringLiteral("žena"));
  EXPECT_EQ(site_.requests().back(), "slovo=žena");
  EXPECT_FALSE(cells().empty());
  EXPECT_FALSE(row()->isVisible()) << "the row goes with the next presentation";
}

TEST_F(SuggestionRowTest, WithChoicesTheRowStandsUnderTheChoiceBar) {
  use_test_dictionary();
  look_up(QStringLiteral("kun"));
  ASSERT_TRUE(choice_bar_shown());
  ASSERT_TRUE(row()->isVisible());
  EXPECT_EQ(offered(), QStringList{QStringLiteral("kůň")});
  EXPECT_GT(row()->y(), homonym_frame()->y());
}

TEST_F(SuggestionRowTest, NoRowWithoutADictionary) {
  testing::MessageBoxWatch boxes;
  look_up(QStringLiteral("zena"));
  EXPECT_EQ(boxes.seen().size(), 1u);
  EXPECT_FALSE(row()->isVisible());
}

}  // namespace
// The dictionary costs tens of megabytes, so a window reads it only when a
// lookup needs suggestions: not at start, not for a word with diacritics
// (which gets none), but at the first lookup that finds no table for a word
// without them; that lookup still offers the words.
TEST_F(SuggestionRowTest, TheDictionaryIsReadOnlyByTheFirstLookupThatNeedsIt) {
  const auto suggester = std::make_shared<const lookup::DiacriticSuggester>(
      std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff");
  lookup::LookupService service{site_.base_url(), {}, suggester};
  MainWindow fresh(service);
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  QTest::qWait(200);
  EXPECT_FALSE(suggester->loaded()) << "showing the window reads no dictionary";

  const auto look_up_in_fresh = [&fresh](const QString& word) {
    testing::find_part<QLineEdit>(fresh, "entry")->setText(word);
    testing::find_part<QPushButton>(fresh, "fetch_button")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!fresh.lookup_running(), 10000);
  };
  testing::MessageBoxWatch boxes;
  look_up_in_fresh(QStringLiteral("žena"));
  EXPECT_FALSE(suggester->loaded()) << "a table lookup reads no dictionary";

  look_up_in_fresh(QStringLiteral("zena"));
  EXPECT_TRUE(suggester->loaded());
  EXPECT_EQ(boxes.seen().size(), 1u);
  ChoiceBar* offered_row = testing::find_part<ChoiceBar>(fresh, "suggestion_frame");
  ASSERT_TRUE(offered_row->isVisible());
  ASSERT_EQ(offered_row->choice_buttons().size(), 1u);
  EXPECT_EQ(offered_row->choice_buttons().front()->text(), QStringLiteral("žena"));
}

}  // namespace zorvek::window
