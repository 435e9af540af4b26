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
// A fresh window reads its dictionary on the lookup worker once it has
// painted, before any lookup; the first no-table lookup then offers words.
TEST_F(SuggestionRowTest, FirstPaintPreloadsTheDictionaryForTheFirstLookup) {
  const auto suggester = std::make_shared<const lookup::DiacriticSuggester>(
      std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff");
  lookup::LookupService service{site_.base_url(), {}, suggester};
  MainWindow fresh(service);
  EXPECT_FALSE(suggester->loaded()) << "nothing is read before the window paints";
  fresh.show();
  QTRY_VERIFY_WITH_TIMEOUT(suggester->loaded(), 10000);
  EXPECT_TRUE(site_.requests().empty()) << "the preload is no lookup";

  testing::MessageBoxWatch boxes;
  testing::find_part<QLineEdit>(fresh, "entry")->setText(QStringLiteral("zena"));
  testing::find_part<QPushButton>(fresh, "fetch_button")->click();
  QTRY_VERIFY_WITH_TIMEOUT(!fresh.lookup_running(), 10000);
  EXPECT_EQ(boxes.seen().size(), 1u);
  ChoiceBar* offered_row = testing::find_part<ChoiceBar>(fresh, "suggestion_frame");
  ASSERT_TRUE(offered_row->isVisible());
  ASSERT_EQ(offered_row->choice_buttons().size(), 1u);
  EXPECT_EQ(offered_row->choice_buttons().front()->text(), QStringLiteral("žena"));
}

}  // namespace zorvek::window
