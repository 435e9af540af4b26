// Ankiに追加 in the window: the table on show goes to a stand-in AnkiConnect
// on loopback, on a worker, and the status line says what came of it; the
// window stays live while Anki is slow to answer.
#include "window/anki_export.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "lookup/anki_note.h"
#include "lookup/lookup_service.h"
#include "lookup/messages.h"
#include "support/fake_anki_connect.h"
#include "support/loopback_server.h"
#include "window/main_window.h"
#include "window/qt_app.h"
#include "window/table_grid.h"
#include "window/window_fixture.h"

namespace zorvek::window {
namespace {

using test_support::FakeAnkiBehaviour;
using test_support::FakeAnkiConnect;

// Sets the environment that the window reads as it is built, and clears it
// again once the window is gone.
struct AnkiEnvironment {
  AnkiEnvironment(const std::string& url, const std::string& key) {
    setenv("ZORVEK_ANKI_URL", url.c_str(), 1);
    if (key.empty()) {
      unsetenv("ZORVEK_ANKI_KEY");
    } else {
      setenv("ZORVEK_ANKI_KEY", key.c_str(), 1);
    }
  }
  ~AnkiEnvironment() {
    unsetenv("ZORVEK_ANKI_URL");
    unsetenv("ZORVEK_ANKI_KEY");
  }
};

// A window on the fixture site whose Anki is `anki` (or a closed port).
struct AnkiWindow {
  explicit AnkiWindow(FakeAnkiBehaviour behaviour = {}, const std::string& key = {},
                      bool anki_running = true)
      : anki(std::move(behaviour)),
        environment(anki_running ? anki.url() : test_support::refused_base_url(), key) {
    site.on_word("napsat", {"verb_napsat.html"});
    site.on_word("tabulka", {"table_tabulka.html"});
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void look_up(const QString& word) {
    testing::find_part<QLineEdit>(window, "entry")->setText(word);
    testing::find_part<QPushButton>(window, "fetch_button")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.lookup_running(), 10000);
  }
  QPushButton* button() const { return testing::find_part<QPushButton>(window, "btn_anki"); }
  QLabel* status() const { return testing::find_part<QLabel>(window, "status"); }

  FakeAnkiConnect anki;
  AnkiEnvironment environment;
  testing::FixtureSite site;
  lookup::LookupService lookup{site.base_url()};
  MainWindow window{lookup};
};

QString text_of(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TEST(AnkiExportWindow, NothingIsSentUntilTheLearnerAsks) {
  AnkiWindow w;
  w.look_up(QStringLiteral("napsat"));
  EXPECT_TRUE(w.anki.actions().empty());
  EXPECT_EQ(w.button()->text(), QStringLiteral("Ankiに追加"));

  // Without a table on show there is nothing to send.
  AnkiWindow empty;
  empty.button()->click();
  EXPECT_EQ(empty.status()->text(), QStringLiteral("Ankiに追加できる表がありません"));
  EXPECT_TRUE(empty.anki.actions().empty());
}

TEST(AnkiExportWindow, TheStatusLineSaysWhatHappened) {
  struct Case {
    const char* name;
    FakeAnkiBehaviour behaviour;
    std::string key;
    bool anki_running;
    int sends;
    QString status;  // after the last sending
    std::size_t notes;
  };
  const Case cases[] = {
      {"added", {}, "", true, 1, text_of(lookup::messages::kAnkiAdded), 1},
      {"already in the deck", {}, "", true, 2, text_of(lookup::messages::kAnkiDuplicate), 1},
      {"Anki not running",
       {},
       "",
       false,
       1,
       QStringLiteral("Ankiに接続できません（AnkiConnect が必要です）"),
       0},
      {"an error of AnkiConnect",
       {.failing_action = "addNote", .error_text = "collection is not available"},
       "",
       true,
       1,
       QStringLiteral("Ankiのエラー: collection is not available"),
       0},
      {"the key from the environment",
       {.required_key = "k9"},
       "k9",
       true,
       1,
       text_of(lookup::messages::kAnkiAdded),
       1},
  };
  for (const Case& c : cases) {
    AnkiWindow w(c.behaviour, c.key, c.anki_running);
    w.look_up(QStringLiteral("napsat"));
    for (int i = 0; i < c.sends; ++i) {
      // Ctrl+Shift+A sends as the button does.
      if (i == 0) {
        w.button()->click();
      } else {
        QTest::keyClick(&w.window, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
      }
      QTRY_VERIFY_WITH_TIMEOUT(w.button()->isEnabled(), 10000);
    }
    EXPECT_EQ(w.status()->text(), c.status) << c.name;
    EXPECT_EQ(w.anki.notes().size(), c.notes) << c.name;
    EXPECT_EQ(w.anki.shape_problems(), std::vector<std::string>()) << c.name;
  }
}

TEST(AnkiExportWindow, TheCardHoldsTheWholeTableWhicheverViewIsOn) {
  AnkiWindow w;
  w.look_up(QStringLiteral("napsat"));
  ASSERT_EQ(testing::find_part<TableGrid>(w.window, "grid")->shown_rows().size(), 10u);
  w.button()->click();
  QTRY_COMPARE_WITH_TIMEOUT(w.anki.notes().size(), std::size_t{1}, 10000);
  const auto note = w.anki.notes().front();
  EXPECT_EQ(note["fields"]["Czech"], "napsat");
  EXPECT_EQ(note["fields"]["Word"], "napsat");
  const std::string table = note["fields"]["Table"];
  EXPECT_NE(table.find("<td>verbální substantivum(動名詞)</td><td>napsání</td>"),
            std::string::npos);
}

TEST(AnkiExportWindow, TheWindowStaysLiveWhileAnkiIsSlow) {
  AnkiWindow w({.stall = true});
  w.look_up(QStringLiteral("napsat"));
  w.button()->click();
  EXPECT_FALSE(w.button()->isEnabled()) << "one sending at a time";
  // The learner goes on meanwhile: another word, drawn while Anki waits.
  w.look_up(QStringLiteral("tabulka"));
  EXPECT_FALSE(w.button()->isEnabled());
  EXPECT_EQ(testing::find_part<TableGrid>(w.window, "grid")->shown_rows()[1][1].text, "tabulka");
  // The time limit ends the sending; nothing was added.
  QTRY_VERIFY_WITH_TIMEOUT(w.button()->isEnabled(), 15000);
  EXPECT_EQ(w.status()->text(), text_of(lookup::messages::kAnkiTimedOut));
  w.anki.release();
  EXPECT_TRUE(w.anki.notes().empty());
}

}  // namespace
}  // namespace zorvek::window
