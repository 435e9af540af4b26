// "もしかして": a word typed without diacritics that gives no table offers the
// dictionary words it may stand for; pressing one looks it up.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "spelling/spell_checker.h"
#include "spelling/suggestions.h"
#include "window/choice_bar.h"
#include "window/table_grid.h"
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
    lookup_.set_suggester(std::make_shared<const spelling::DiacriticSuggester>(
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

// A dictionary whose read holds on until the test opens its gate; it notes
// how often it was read and on which thread, and which threads checked
// words in it. The state is shared, so that a read still running never
// outlives it.
class GatedDictionary {
 public:
  GatedDictionary() : state_(std::make_shared<State>()) {}

  spelling::DiacriticSuggester::DictionaryReader reader() const {
    return [state = state_]() -> std::unique_ptr<const spelling::SpellChecker> {
      std::unique_lock lock(state->mutex);
      ++state->reads;
      state->reader_thread = std::this_thread::get_id();
      state->changed.wait(lock, [&] { return state->open; });
      return std::make_unique<Checker>(state);
    };
  }
  void open() {
    {
      std::lock_guard lock(state_->mutex);
      state_->open = true;
    }
    state_->changed.notify_all();
  }
  int reads() const {
    std::lock_guard lock(state_->mutex);
    return state_->reads;
  }
  std::thread::id reader_thread() const {
    std::lock_guard lock(state_->mutex);
    return state_->reader_thread;
  }
  std::set<std::thread::id> checking_threads() const {
    std::lock_guard lock(state_->mutex);
    return state_->checking_threads;
  }

 private:
  struct State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int reads = 0;
    std::thread::id reader_thread;
    std::set<std::thread::id> checking_threads;
  };
  // Knows one word, žena.
  class Checker final : public spelling::SpellChecker {
   public:
    explicit Checker(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool spell(std::string_view word) const override {
      std::lock_guard lock(state_->mutex);
      state_->checking_threads.insert(std::this_thread::get_id());
      return word == "žena";
    }

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_;
};

// A fresh window on the fixture site whose suggester reads a gated
// dictionary, shut at first.
class FreshWindow {
 public:
  explicit FreshWindow(const testing::FixtureSite& site)
      : suggester_(std::make_shared<const spelling::DiacriticSuggester>(dictionary_.reader())),
        service_(site.base_url(), {}, suggester_),
        window_(std::make_unique<MainWindow>(service_)) {
    window_->show();
  }
  // The suggester waits for its read when it goes: a test that ended early
  // must not leave the gate shut.
  ~FreshWindow() { dictionary_.open(); }
  FreshWindow(const FreshWindow&) = delete;
  FreshWindow& operator=(const FreshWindow&) = delete;

  GatedDictionary& dictionary() { return dictionary_; }
  const spelling::DiacriticSuggester& suggester() const { return *suggester_; }
  MainWindow* window() const { return window_.get(); }
  void close() { window_.reset(); }

  void start_lookup(const QString& word) {
    testing::find_part<QLineEdit>(*window_, "entry")->setText(word);
    testing::find_part<QPushButton>(*window_, "fetch_button")->click();
  }
  void look_up(const QString& word) {
    start_lookup(word);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->lookup_running(), 10000);
  }
  QStringList offered() const {
    QStringList texts;
    const auto* row = testing::find_part<ChoiceBar>(*window_, "suggestion_frame");
    for (const QPushButton* button : row->choice_buttons())
      texts.append(button->text());
    return texts;
  }

 private:
  GatedDictionary dictionary_;
  std::shared_ptr<const spelling::DiacriticSuggester> suggester_;
  lookup::LookupService service_;
  std::unique_ptr<MainWindow> window_;
};

// The dictionary is read on a thread of its own once the window has painted:
// a table lookup right after start runs while the read still holds on, and a
// lookup that needs suggestions meanwhile waits for that same read.
TEST_F(SuggestionRowTest, ALookupRightAfterStartIsNotHeldUpByTheDictionaryRead) {
  FreshWindow fresh(site_);
  GatedDictionary& dictionary = fresh.dictionary();
  QTRY_COMPARE_WITH_TIMEOUT(dictionary.reads(), 1, 10000);
  EXPECT_NE(dictionary.reader_thread(), std::this_thread::get_id());

  fresh.look_up(QStringLiteral("žena"));
  EXPECT_FALSE(testing::find_part<TableGrid>(*fresh.window(), "grid")->cell_widgets().empty());
  EXPECT_FALSE(fresh.suggester().loaded()) << "the table came while the read held on";

  testing::MessageBoxWatch boxes;
  fresh.start_lookup(QStringLiteral("zena"));
  QTRY_VERIFY_WITH_TIMEOUT(site_.requests().back() == "slovo=zena", 10000);
  EXPECT_TRUE(fresh.window()->lookup_running());
  dictionary.open();
  QTRY_VERIFY_WITH_TIMEOUT(!fresh.window()->lookup_running(), 10000);
  EXPECT_EQ(fresh.offered(), QStringList{QStringLiteral("žena")});
  EXPECT_EQ(dictionary.reads(), 1) << "the lookup waited for the read under way";
}

TEST_F(SuggestionRowTest, TheFirstSuggestionsAfterTheReadFindTheDictionaryReady) {
  FreshWindow fresh(site_);
  GatedDictionary& dictionary = fresh.dictionary();
  dictionary.open();
  QTRY_VERIFY_WITH_TIMEOUT(fresh.suggester().loaded(), 10000);

  testing::MessageBoxWatch boxes;
  fresh.look_up(QStringLiteral("zena"));
  EXPECT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(fresh.offered(), QStringList{QStringLiteral("žena")});
  EXPECT_EQ(dictionary.reads(), 1);
  // The lookup ran on the worker and only checked words there: the read
  // had been done elsewhere.
  const auto checking = dictionary.checking_threads();
  ASSERT_EQ(checking.size(), 1u);
  EXPECT_NE(*checking.begin(), dictionary.reader_thread());
  EXPECT_NE(*checking.begin(), std::this_thread::get_id());
}

TEST_F(SuggestionRowTest, ClosingTheWindowDuringTheReadDoesNotWaitForIt) {
  FreshWindow fresh(site_);
  GatedDictionary& dictionary = fresh.dictionary();
  QTRY_COMPARE_WITH_TIMEOUT(dictionary.reads(), 1, 10000);
  fresh.close();  // returns with the gate still shut
  EXPECT_FALSE(fresh.suggester().loaded());
  dictionary.open();
  // The suggester, once let go, waits for the rest of its read.
  QTRY_VERIFY_WITH_TIMEOUT(fresh.suggester().loaded(), 10000);
}

}  // namespace
}  // namespace zorvek::window
