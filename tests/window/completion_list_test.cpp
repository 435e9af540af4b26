// The word field's completion list closes on every way a lookup starts and
// whenever the program refits or moves the window; picking an entry from it
// looks that word up once; a click on a button while it is open presses the
// button.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "spelling/suggestions.h"
#include "window/event_loop.h"
#include "window/history_navigation.h"
#include "window/window_fixture.h"
#include "window/zoom.h"

namespace zorvek::window::testing {
namespace {

class CompletionListTest : public WindowTest {
 protected:
  CompletionListTest() {
    // A word without diacritics that finds nothing, and the word that the
    // small dictionary offers for it.
    site_.on_word("zena", {"not_found.html"});
    site_.on_word("žena", {"table_tabulka.html"});
    MessageBoxWatch boxes;
    look_up(QStringLiteral("tabulka"));
  }

  QAbstractItemView* list() const { return history()->completer()->popup(); }

  // Types the start of a word already shown, so that the list offers it.
  void open_list() {
    entry()->clear();
    entry()->setFocus();
    QTest::keyClicks(entry(), QStringLiteral("tab"));
    QTRY_VERIFY(list()->isVisible());
  }
};

TEST_F(CompletionListTest, ClosesOnEveryWayALookupStartsAndOnARefit) {
  struct Case {
    const char* name;
    std::function<void()> start;
  };
  const Case cases[] = {
      {"Return", [&] { QTest::keyClick(entry(), Qt::Key_Return); }},
      {"the fetch button", [&] { fetch_button()->click(); }},
      {"a choice button",
       [&] {
         look_up(QStringLiteral("pes"));
         open_list();
         choice_buttons().at(1)->click();
       }},
      {"a もしかして button",
       [&] {
         lookup_.set_suggester(std::make_shared<const spelling::DiacriticSuggester>(
             std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff"));
         look_up(QStringLiteral("zena"));
         open_list();
         suggestion_frame()->choice_buttons().front()->click();
       }},
      {"going back", [&] { history()->go_back(); }},
      {"a refit after zooming", [&] { zoom()->zoom_in(); }},
  };
  MessageBoxWatch boxes;
  for (const Case& c : cases) {
    open_list();
    c.start();
    QTRY_VERIFY2(!list()->isVisible(), c.name);
    wait_for_lookup();
    // Nothing brings it back once the outcome is on show.
    test_support::settle_event_loop();
    EXPECT_FALSE(list()->isVisible()) << c.name;
  }
}

// A click on a button of the window while the list is open closes the list
// and presses the button: one click, as anywhere else.
TEST_F(CompletionListTest, AClickOnAButtonWhileTheListIsOpenPressesIt) {
  lookup_.set_suggester(std::make_shared<const spelling::DiacriticSuggester>(
      std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff"));
  MessageBoxWatch boxes;
  look_up(QStringLiteral("zena"));
  ASSERT_FALSE(suggestion_frame()->choice_buttons().empty());
  open_list();
  const std::size_t requests = site_.requests().size();
  QPushButton* button = suggestion_frame()->choice_buttons().front();
  // Through the window system, as a real click comes: the open list takes
  // every click first.
  const QPoint at = button->mapTo(&window_, button->rect().center());
  QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return site_.requests().size() > requests; }));
  wait_for_lookup();
  EXPECT_FALSE(list()->isVisible());
  EXPECT_EQ(site_.requests().back(), "slovo=žena");
}

TEST_F(CompletionListTest, PickingAnEntryWithDownAndReturnLooksItUpOnce) {
  const std::size_t requests = site_.requests().size();
  open_list();
  QTest::keyClick(list(), Qt::Key_Down);
  QTest::keyClick(list(), Qt::Key_Return);
  wait_for_lookup();
  EXPECT_FALSE(list()->isVisible());
  EXPECT_EQ(entry()->text(), QStringLiteral("tabulka"));
  test_support::settle_event_loop();
  ASSERT_EQ(site_.requests().size(), requests + 1);
  EXPECT_EQ(site_.requests().back(), "slovo=tabulka");
}

}  // namespace
}  // namespace zorvek::window::testing
