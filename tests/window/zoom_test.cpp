// Zoom: the keys and their limits, every font of the window scaled from its
// own size, the table drawn again at the new size with its widths in
// characters kept, and nothing changed at 100 %.
#include "window/zoom.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/choice_bar.h"
#include "window/main_window.h"
#include "window/table_cell.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"

namespace zorvek::window::testing {
namespace {

using ZoomTest = WindowTest;

TEST(ZoomStepTest, StepsOfTenPercentHeldBetweenFiftyAndTwoHundred) {
  struct Case {
    int percent;
    int steps;
    int expected;
  };
  const Case cases[] = {{100, 1, 110}, {100, -1, 90}, {190, 1, 200},  {200, 1, 200},
                        {60, -1, 50},  {50, -1, 50},  {100, 15, 200}, {100, -15, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(zoom_percent_after(c.percent, c.steps), c.expected) << c.percent << "+" << c.steps;
}

TEST_F(ZoomTest, KeysZoomInOutAndBack) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Key in_equal{Qt::Key_Equal, Qt::ControlModifier};
  const Key in_plus{Qt::Key_Plus, Qt::ControlModifier};
  const Key out{Qt::Key_Minus, Qt::ControlModifier};
  const Key reset{Qt::Key_0, Qt::ControlModifier};
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int percent;
  };
  const Case cases[] = {
      {"Ctrl+=", {in_equal}, 110},
      {"Ctrl++", {in_plus}, 110},
      {"Ctrl+-", {out}, 90},
      {"in, in, then Ctrl+0", {in_equal, in_plus, reset}, 100},
      {"twelve steps in stop at 200 %", std::vector<Key>(12, in_equal), 200},
      {"seven steps out stop at 50 %", std::vector<Key>(7, out), 50},
  };
  for (const Case& c : cases) {
    zoom()->reset();
    entry()->setFocus();
    for (const Key& key : c.keys)
      QTest::keyClick(entry(), key.key, key.modifiers);
    EXPECT_EQ(zoom()->percent(), c.percent) << c.name;
  }
}

TEST_F(ZoomTest, ScalesEveryFontAndRedrawsTheTableKeepingWidthsInCharacters) {
  look_up(QStringLiteral("tabulka"));
  grid()->set_col_width(1, 30);
  const std::vector<QTextEdit*> before = cells();
  const int width_before = before[1]->width();
  const std::size_t requests = site_.requests().size();
  auto* word_label = window_.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(word_label, nullptr);
  ASSERT_EQ(word_label->text(), QStringLiteral("単語:"));

  struct Font {
    std::function<const QWidget*()> widget;
    qreal points;  // at 100 %
  };
  const Font fonts[] = {
      {[&] { return word_label; }, 18},     {[&] { return entry(); }, 18},
      {[&] { return fetch_button(); }, 18}, {[&] { return btn_clipboard(); }, 14},
      {[&] { return lemma_label(); }, 16},  {[&] { return status_label(); }, 12},
  };

  for (const int percent : {120, 50, 200, 100}) {
    const QPointer<QTextEdit> old_first_cell = cells()[0];
    zoom()->set_percent(percent);
    const qreal scale = percent / 100.0;
    for (const Font& f : fonts) {
      EXPECT_DOUBLE_EQ(f.widget()->font().pointSizeF(), f.points * scale) << percent;
      EXPECT_EQ(f.widget()->font().family(), QStringLiteral("Hiragino Sans"));
    }
    // Drawn again: new cells with the same texts, the font at the new size,
    // the widths the same number of characters of it.
    ASSERT_EQ(cells().size(), before.size());
    // (A new cell may take the old one's address, so the old one is watched.)
    EXPECT_TRUE(old_first_cell.isNull()) << percent;
    EXPECT_EQ(cell_text(cells()[4]), QStringLiteral("tabulka"));
    EXPECT_DOUBLE_EQ(grid()->cell_font().pointSizeF(), 16 * scale);
    EXPECT_EQ(grid()->col_width(1), 30);
    EXPECT_EQ(cells()[1]->width(), width_for_chars(*cells()[1], 30));
    EXPECT_EQ(cells()[0]->width(), width_for_chars(*cells()[0], 20));
    EXPECT_FALSE(grid()->shown_rows()[1][1].highlights.empty());
  }
  // Back at 100 % everything is as before zooming.
  EXPECT_EQ(cells()[1]->width(), width_before);
  EXPECT_EQ(entry()->font().pointSize(), 18);
  EXPECT_EQ(site_.requests().size(), requests);
}

TEST_F(ZoomTest, WidgetsMadeAfterZoomingAreScaledAndTheFieldKeepsTwentyCharacters) {
  const int field_width = entry()->width();
  zoom()->set_percent(150);
  QApplication::processEvents();
  EXPECT_GT(entry()->width(), field_width * 1.3);
  look_up(QStringLiteral("pes"));
  ASSERT_EQ(choice_buttons().size(), 3u);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(choice_buttons()[0]->font().pointSizeF(), 24.0);
  EXPECT_DOUBLE_EQ(homonym_frame()->choice_label()->font().pointSizeF(), 24.0);
  choice_buttons()[1]->click();  // pes_2: a table in the zoomed cell font
  wait_for_lookup();
  run_deferred_deletes();
  ASSERT_FALSE(cells().empty());
  EXPECT_DOUBLE_EQ(cells()[0]->font().pointSizeF(), 24.0);
  zoom()->reset();
  QApplication::processEvents();
  EXPECT_EQ(entry()->width(), field_width);
  EXPECT_DOUBLE_EQ(cells()[0]->font().pointSizeF(), 16.0);
}

// A larger zoom keeps the buttons' texts off their borders: half a line of
// the button's font free on either side; at 100 % the style's own widths.
TEST_F(ZoomTest, ButtonTextsKeepOffTheirBordersWhenZoomed) {
  look_up(QStringLiteral("tabulka"));
  std::vector<QPushButton*> buttons;
  std::vector<int> widths;
  for (const char* name :
       {"fetch_button", "btn_clipboard", "btn_drill", "btn_whole_table", "btn_anki"}) {
    buttons.push_back(part<QPushButton>(name));
    widths.push_back(buttons.back()->width());
  }
  for (const int percent : {200, 150, 100}) {
    zoom()->set_percent(percent);
    QApplication::processEvents();
    QApplication::processEvents();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const QPushButton* button = buttons[i];
      const QFontMetrics metrics(button->font());
      const int room = button->width() - metrics.horizontalAdvance(button->text());
      if (percent > 100) {
        EXPECT_GE(room, metrics.height())
            << button->objectName().toStdString() << " at " << percent;
      } else {
        EXPECT_EQ(button->width(), widths[i]) << button->objectName().toStdString();
      }
    }
  }
}

// The tip on show (Qt's own label), once one is.
QLabel* tooltip_on_show() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label != nullptr && widget->inherits("QTipLabel") && widget->isVisible()) return label;
  }
  return nullptr;
}

// Tooltips and the completion list follow the zoom; a tooltip is broken
// into lines of a readable width, the longest within the screen, also for a
// hostile page's base form of thousands of characters.
TEST_F(ZoomTest, TooltipsAndTheCompletionListFollowTheZoomWithinTheScreen) {
  // A base form of one word of 1,800 letters: no place to break but anywhere.
  std::string word;
  for (int i = 0; i < 200; ++i)
    word += "rozdělení";
  site_.on_word("siroky", {.html = table_page(3, "pes", word)});
  look_up(QStringLiteral("siroky"));
  const qreal tooltip_points = QToolTip::font().pointSizeF();
  const qreal field_points = entry()->font().pointSizeF();
  struct Case {
    const char* name;
    std::function<QWidget*()> hovered;
  };
  const Case cases[] = {
      {"the base form", [&] { return lemma_label(); }},
      {"a heading's usage note", [&] { return cells()[3]->viewport(); }},
  };
  for (const int percent : {100, 200}) {
    zoom()->set_percent(percent);
    EXPECT_DOUBLE_EQ(QToolTip::font().pointSizeF(), tooltip_points * percent / 100) << percent;
    EXPECT_DOUBLE_EQ(history()->completer()->popup()->font().pointSizeF(),
                     field_points * percent / 100)
        << percent;
    for (const Case& c : cases) {
      QWidget* hovered = c.hovered();
      const QPoint at(4, 4);
      QHelpEvent help(QEvent::ToolTip, at, hovered->mapToGlobal(at));
      QApplication::sendEvent(hovered, &help);
      QLabel* tip = nullptr;
      ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = tooltip_on_show()) != nullptr; }));
      EXPECT_DOUBLE_EQ(tip->font().pointSizeF(), tooltip_points * percent / 100)
          << c.name << " at " << percent;
      const int screen_width = hovered->screen()->availableGeometry().width();
      EXPECT_LE(tip->sizeHint().width(), screen_width) << c.name << " at " << percent;
      EXPECT_TRUE(tip->text().contains(u'\n')) << c.name << " at " << percent;
      QToolTip::hideText();
      ASSERT_TRUE(QTest::qWaitFor([&] { return tooltip_on_show() == nullptr; }));
    }
  }
}

}  // namespace
}  // namespace zorvek::window::testing
