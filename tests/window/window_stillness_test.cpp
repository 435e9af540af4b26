// The window stays still around the learner: status messages move nothing,
// a size the learner chose survives lookups, and every Tab stop shows that
// it has the focus.
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/copy_action.h"
#include "window/fitting_scroll_area.h"
#include "window/main_window.h"
#include "window/table_copy.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"
#include "window/zoom.h"

namespace zorvek::window::testing {
namespace {

class WindowStillnessTest : public WindowTest {
 protected:
  WindowStillnessTest() {
    site_.on_word("maly", {.page = "entry_pes.html"});
    site_.on_word("vysoky", {.html = table_page(10, repeated("dlouhé slovo", 6))});
    site_.on_word("pomalu", {.stall = true});
  }

  // Where the table area lies in the window, what its bars show, and the
  // status line's height.
  struct Layout {
    QRect table_area;
    bool horizontal_bar = false;
    bool vertical_bar = false;
    int status_height = 0;
    bool operator==(const Layout&) const = default;
  };
  Layout layout() const {
    QApplication::processEvents();
    const FittingScrollArea* area = table_scroll_area();
    return {QRect(area->mapTo(&window_, QPoint(0, 0)), area->size()),
            area->horizontalScrollBar()->isVisible(), area->verticalScrollBar()->isVisible(),
            status_label()->height()};
  }
};

std::string text_of(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

TEST_F(WindowStillnessTest, StatusMessagesMoveNothingAtAnyZoom) {
  // Thirty Japanese characters, as a copied word may have.
  const QString japanese = QString(30, QChar(u'格'));
  struct Message {
    const char* name;
    std::function<void()> show;
  };
  const Message messages[] = {
      {"表をコピーしました", [&] { table_copy()->copy_table(); }},
      {"取得中…",
       [&] {
         entry()->setText(QStringLiteral("pomalu"));
         fetch_button()->click();
       }},
      {"コピーしました: 格…",
       [&] { part<CopyAction>("copy_action")->copy_to_clipboard(japanese); }},
  };
  for (const int percent : {100, 50, 200}) {
    zoom()->set_percent(percent);
    look_up(QStringLiteral("tabulka"));
    QTest::qWait(20);
    const Layout before = layout();
    if (percent == 100) {
      EXPECT_FALSE(before.horizontal_bar || before.vertical_bar)
          << "a fitted window shows no scroll bar";
    }
    for (const Message& m : messages) {
      m.show();
      ASSERT_FALSE(status_label()->text().isEmpty()) << m.name;
      const Layout during = layout();
      EXPECT_EQ(during, before) << m.name << " at " << percent
                                << " %: " << text_of(during.table_area) << " was "
                                << text_of(before.table_area) << ", status " << during.status_height
                                << " was " << before.status_height;
      if (window_.lookup_running()) window_.cancel_lookup();
      QTRY_VERIFY_WITH_TIMEOUT(status_label()->text().isEmpty(), 5000);
      EXPECT_EQ(layout(), before) << m.name << " at " << percent << " %, after";
    }
  }
  site_.release_stalls();
}

TEST_F(WindowStillnessTest, TheLearnersSizeSurvivesLookups) {
  struct Case {
    const char* name;
    std::function<void()> choose_size;
  };
  const Case cases[] = {
      {"maximized", [&] { window_.showMaximized(); }},
      {"full screen", [&] { window_.showFullScreen(); }},
      {"resized by hand", [&] { window_.windowHandle()->resize(window_.size() + QSize(4, 80)); }},
  };
  MessageBoxWatch boxes;
  for (const Case& c : cases) {
    window_.showNormal();
    look_up(QStringLiteral("maly"));
    const QSize fitted = window_.size();
    c.choose_size();
    QTRY_VERIFY2(window_.size() != fitted, c.name);
    QTest::qWait(20);
    const QRect chosen = window_.geometry();
    const Qt::WindowStates state = window_.windowState();
    for (const char* word : {"pes", "maly", "nic"}) {
      look_up(QString::fromUtf8(word));
      QTest::qWait(20);
      EXPECT_EQ(window_.geometry(), chosen) << c.name << ", after " << word;
      EXPECT_EQ(window_.windowState(), state) << c.name << ", after " << word;
    }
  }
}

TEST_F(WindowStillnessTest, AWindowResizedByHandGrowsForATallerTableButNeverShrinks) {
  look_up(QStringLiteral("maly"));
  const QSize chosen = window_.size() + QSize(4, 30);
  window_.windowHandle()->resize(chosen);
  QTRY_COMPARE(window_.size(), chosen);
  look_up(QStringLiteral("vysoky"));
  EXPECT_GT(window_.height(), chosen.height()) << "grows to show the taller table";
  EXPECT_GE(window_.width(), chosen.width());
  const QRect available = window_.screen()->availableGeometry();
  EXPECT_LE(window_.height(), available.height());
  look_up(QStringLiteral("maly"));
  EXPECT_EQ(window_.size(), chosen) << "back to the learner's size, never below it";
}

// Every widget that Tab reaches looks different while it has the focus;
// the scroll areas and the table's cells are not among them.
TEST_F(WindowStillnessTest, EveryTabStopShowsItsFocus) {
  look_up(QStringLiteral("tabulka"));
  look_up(QStringLiteral("pes"));
  entry()->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> stops;
  while (stops.size() < 20) {
    QWidget* stop = QApplication::focusWidget();
    ASSERT_NE(stop, nullptr);
    if (!stops.empty() && stop == stops.front()) break;
    stops.push_back(stop);
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(stop), nullptr)
        << stop->metaObject()->className() << " in the Tab chain";
    const QImage focused = stop->grab().toImage();
    QTest::keyClick(stop, Qt::Key_Tab);
    QTRY_VERIFY(!stop->hasFocus());
    EXPECT_NE(stop->grab().toImage(), focused)
        << stop->objectName().toStdString() << " (" << stop->metaObject()->className()
        << ") shows no focus";
  }
  // The field, the three buttons of the top bar (取得, the clipboard watch,
  // 練習) and the three choices; the speaker button is disabled without a
  // voice, so Tab passes it by.
  EXPECT_EQ(stops.size(), 7u);
}

}  // namespace
}  // namespace zorvek::window::testing
