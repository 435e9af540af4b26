// Pronunciation: the Czech voice chosen by locale, what the speaker says
// (the light-blue form when it is Czech, else the base form without hyphens,
// else the table's first form), no word cancelling any speech, the button's
// advice where no Czech voice is, the time limit of the voice search, and a
// window that closes at once while the engine hangs. The system's engine is
// replaced by one fake engine that logs its calls.
#include "window/speaker.h"

#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "window/program_end.h"
#include "window/qt_app.h"
#include "window/speech_engine.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"

namespace zorvek::window {
namespace {

using testing::find_part;
using testing::MessageBoxWatch;
using testing::page_of;

const SpeechVoice kEnglish{QStringLiteral("Alice"), QStringLiteral("en_US")};
const SpeechVoice kSlovak{QStringLiteral("Laura"), QStringLiteral("sk_SK")};
const SpeechVoice kCzechInSlovakia{QStringLiteral("Jana"), QStringLiteral("cs_SK")};
const SpeechVoice kCzechOnly{QStringLiteral("espeak"), QStringLiteral("cs")};
const SpeechVoice kCzech{QStringLiteral("Zuzana"), QStringLiteral("cs_CZ")};
const SpeechVoice kCzechTagged{QStringLiteral("Iveta"), QStringLiteral("cs-CZ")};
// Czech only by a prefix of its name: not Czech.
const SpeechVoice kCherokee{QStringLiteral("Ama"), QStringLiteral("chr_US")};

TEST(PickCzechVoice, PrefersCzechOfCzechiaThenAnyCzech) {
  struct Case {
    const char* name;
    QList<SpeechVoice> voices;
    std::optional<SpeechVoice> picked;
  };
  const Case cases[] = {
      {"cs_CZ after others", {kEnglish, kCzechInSlovakia, kCzech}, kCzech},
      {"cs-CZ as a language tag", {kCzechOnly, kCzechTagged}, kCzechTagged},
      {"any cs: a territory", {kEnglish, kCzechInSlovakia, kSlovak}, kCzechInSlovakia},
      {"any cs: none", {kCherokee, kCzechOnly}, kCzechOnly},
      {"no cs", {kEnglish, kSlovak, kCherokee}, std::nullopt},
      {"none", {}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pick_czech_voice(c.voices), c.picked) << c.name;
}

// What the fake engine was asked, in order; written on the speaker's thread.
class SpeechLog {
 public:
  void add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// Where a call of the fake engine hangs, as a wedged speech service makes
// it, until the test lets it go.
class Hang {
 public:
  void wait() {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    released_.wait(lock, [this] { return open_; });
    waiting_ = false;
  }
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }
  bool waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool waiting_ = false;
  bool open_ = false;
};

struct FakeSpeech {
  QList<SpeechVoice> voices;
  VoiceProblem problem = VoiceProblem::no_czech_voice;
  // The first search for voices hangs here, when set.
  std::shared_ptr<Hang> hang = nullptr;
  // The first search finds no voice, when set (a later one finds `voices`).
  bool first_search_empty = false;
  // Set once the engine is gone, on whichever thread it goes.
  std::shared_ptr<std::atomic<bool>> gone = std::make_shared<std::atomic<bool>>(false);
};

// Logs every call it gets: a call of any other kind than a search for
// voices or a word to say would show in the log.
class FakeSpeechEngine : public SpeechEngine {
 public:
  FakeSpeechEngine(FakeSpeech speech, std::shared_ptr<SpeechLog> log)
      : speech_(std::move(speech)), log_(std::move(log)) {}
  ~FakeSpeechEngine() override { speech_.gone->store(true); }

  QList<SpeechVoice> voices() override {
    log_->add("voices");
    const bool first = searches_++ == 0;
    if (first && speech_.hang) speech_.hang->wait();
    if (first && speech_.first_search_empty) return {};
    return speech_.voices;
  }
  VoiceProblem why_no_voice() override { return speech_.problem; }
  void say(const QString& text, const SpeechVoice& voice) override {
    log_->add("say " + text.toStdString() + " / " + voice.name.toStdString() + " / " +
              voice.locale.toStdString());
  }

 private:
  FakeSpeech speech_;
  std::shared_ptr<SpeechLog> log_;
  int searches_ = 0;
};

using Calls = std::vector<std::string>;

// A table page whose hyphenation line is missing: no base form.
std::string page_without_base_form(const std::string& first_cell) {
  return page_of(
      "<table><tr><td></td><td>jednotné číslo</td><td>množné číslo</td></tr>"
      "<tr><td>1. pád</td><td>" +
      first_cell +
      "</td><td>brky</td></tr><tr><td>2. pád</td><td>brku</td><td>brků</td></tr>"
      "<tr><td>3. pád</td><td>brku</td><td>brkům</td></tr></table>");
}

class SpeakerTest : public testing::WindowTest {
 protected:
  SpeakerTest() { site_.on_word("brk", {.html = page_without_base_form("brk 1")}); }

  QToolButton* speak_button() const { return speak_button_of(window_); }
  static QToolButton* speak_button_of(const QWidget& window) {
    return window.findChild<QToolButton*>(QStringLiteral("speak_button"));
  }
  Speaker* speaker() const { return part<Speaker>("speaker"); }

  // Gives the window the fake engine and waits until it has told its voices.
  void use_voices(QList<SpeechVoice> voices, VoiceProblem problem = VoiceProblem::no_czech_voice) {
    window_.set_speech_engine(std::make_unique<FakeSpeechEngine>(
        FakeSpeech{.voices = std::move(voices), .problem = problem}, log_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speaker()->searching(); }));
  }

  void press_shortcut() {
    QTest::keyClick(&window_, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  }

  // The calls that said something.
  std::vector<std::string> said() const {
    std::vector<std::string> out;
    for (const std::string& call : log_->calls()) {
      if (call.rfind("say ", 0) == 0) out.push_back(call);
    }
    return out;
  }

  // Double-clicks `cell` at the first letter of `text` in it.
  static void pick_word_in(QTextEdit* cell, const QString& text = {}) {
    QTextCursor cursor(cell->document());
    cursor.setPosition(text.isEmpty() ? 0 : cell->toPlainText().indexOf(text));
    const QRect first = cell->cursorRect(cursor);
    QTest::mouseDClick(cell->viewport(), Qt::LeftButton, {}, first.center() + QPoint(3, 0));
  }

  std::shared_ptr<SpeechLog> log_ = std::make_shared<SpeechLog>();
};

TEST_F(SpeakerTest, SaysTheBaseFormWithoutHyphensThenThePickedForm) {
  use_voices({kEnglish, kCzechInSlovakia, kCzech});
  look_up(QStringLiteral("tabulka"));
  QToolButton* button = speak_button();
  ASSERT_TRUE(button->isVisible());
  ASSERT_TRUE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), QStringLiteral("発音を聞く"));
  EXPECT_EQ(button->accessibleName(), QStringLiteral("発音を聞く"));
  // The button sits at the end of the base-form line.
  const QWidget* lemma = window_.findChild<QWidget*>(QStringLiteral("lemma_label"));
  const QPoint button_at = button->mapTo(&window_, QPoint(0, 0));
  EXPECT_LT(button_at.y(), lemma->mapTo(&window_, QPoint(0, lemma->height())).y());
  EXPECT_GE(button_at.x(), lemma->mapTo(&window_, QPoint(lemma->width(), 0)).x());

  QTest::mouseClick(button, Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return said() == (Calls{"say tabulka / Zuzana / cs_CZ"}); });
  ASSERT_EQ(said(), (Calls{"say tabulka / Zuzana / cs_CZ"}));

  // The cell under "7. pád" reads "tabulkou a k tomu …": its first word.
  pick_word_in(cells()[7 * 3 + 1]);
  press_shortcut();
  (void)QTest::qWaitFor([&] { return said().size() == 2u; });
  ASSERT_EQ(said().size(), 2u);
  EXPECT_EQ(said()[1], "say tabulkou / Zuzana / cs_CZ");

  // A new table takes the light-blue mark with it: the base form again.
  look_up(QStringLiteral("tabulka"));
  press_shortcut();
  (void)QTest::qWaitFor([&] { return said().size() == 3u; });
  ASSERT_EQ(said().size(), 3u);
  EXPECT_EQ(said()[2], "say tabulka / Zuzana / cs_CZ");
}

// Only Czech goes to the Czech voice: a Japanese term picked in a heading
// gives the base form.
TEST_F(SpeakerTest, APickedJapaneseTermIsNotSpoken) {
  use_voices({kCzech});
  look_up(QStringLiteral("tabulka"));
  QTextEdit* heading = cells()[1 * 3];
  ASSERT_TRUE(heading->toPlainText().contains(QStringLiteral("主格")));
  pick_word_in(heading, QStringLiteral("主格"));
  ASSERT_FALSE(selection()->marked_word().isEmpty());
  speak_button()->click();
  (void)QTest::qWaitFor([&] { return said() == (Calls{"say tabulka / Zuzana / cs_CZ"}); });
  ASSERT_EQ(said(), (Calls{"say tabulka / Zuzana / cs_CZ"}));
}

// Nothing is ever cancelled: the engine is asked for its voices once and to
// say each word, and for nothing else (speech-dispatcher's stop is CANCEL
// ALL, which would silence a screen reader too).
TEST_F(SpeakerTest, NoWordCancelsAnySpeech) {
  use_voices({kCzech});
  look_up(QStringLiteral("tabulka"));
  for (int i = 0; i < 3; ++i)
    speak_button()->click();
  (void)QTest::qWaitFor([&] { return log_->calls().size() == 4u; });
  ASSERT_EQ(log_->calls().size(), 4u);
  EXPECT_EQ(log_->calls(), (Calls{"voices", "say tabulka / Zuzana / cs_CZ",
                                  "say tabulka / Zuzana / cs_CZ", "say tabulka / Zuzana / cs_CZ"}));
}

TEST_F(SpeakerTest, WithoutACzechVoiceTheButtonIsDisabledAndSaysWhy) {
  struct Case {
    const char* name;
    bool engine;
    VoiceProblem problem;
  };
  const Case cases[] = {
      {"no engine at all", false, VoiceProblem::packages_missing},
      {"the service answers, no Czech voice", true, VoiceProblem::no_czech_voice},
      {"the service is not running", true, VoiceProblem::service_not_running},
      {"packages missing", true, VoiceProblem::packages_missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow window(lookup_);
    window.show();
    if (c.engine) {
      window.set_speech_engine(std::make_unique<FakeSpeechEngine>(
          FakeSpeech{.voices = {kEnglish, kSlovak}, .problem = c.problem}, log_));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return !find_part<Speaker>(window, "speaker")->searching(); }));
    }
    find_part<QLineEdit>(window, "entry")->setText(QStringLiteral("tabulka"));
    find_part<QPushButton>(window, "fetch_button")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.lookup_running(); }, 10000));
    QToolButton* button = speak_button_of(window);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), no_czech_voice_tooltip(c.problem));
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("チェコ語の音声がありません")));
    EXPECT_TRUE(said().empty());
  }
#ifndef Q_OS_MACOS
  // Each problem has its own advice: none recommends what is there already.
  const QString advice[] = {no_czech_voice_tooltip(VoiceProblem::no_czech_voice),
                            no_czech_voice_tooltip(VoiceProblem::service_not_running),
                            no_czech_voice_tooltip(VoiceProblem::packages_missing)};
  EXPECT_NE(advice[0], advice[1]);
  EXPECT_NE(advice[1], advice[2]);
  EXPECT_NE(advice[0], advice[2]);
  EXPECT_FALSE(advice[0].contains(QStringLiteral("apt install")));
  EXPECT_FALSE(advice[1].contains(QStringLiteral("apt install")));
#endif
}

TEST_F(SpeakerTest, HiddenWhileThereIsNothingToSay) {
  MessageBoxWatch watch;
  use_voices({kCzech});
  EXPECT_FALSE(speak_button()->isVisible());
  look_up(QStringLiteral("tabulka"));
  EXPECT_TRUE(speak_button()->isVisible());
  look_up(QStringLiteral("pes"));  // entries to choose from: no table, no base form
  EXPECT_FALSE(speak_button()->isVisible());
  press_shortcut();
  look_up(QStringLiteral("nic"));  // not found
  EXPECT_FALSE(speak_button()->isVisible());
  press_shortcut();
  QApplication::processEvents();
  EXPECT_TRUE(said().empty());
}

// A page without a hyphenation line has no base form: the first form cell
// (the nominative singular) is said, without the page's footnote number.
TEST_F(SpeakerTest, AnEntryWithoutABaseFormSaysItsFirstFormCell) {
  use_voices({kCzech});
  look_up(QStringLiteral("brk"));
  ASSERT_TRUE(lemma_label()->text().isEmpty());
  ASSERT_TRUE(speak_button()->isVisible());
  speak_button()->click();
  (void)QTest::qWaitFor([&] { return said() == (Calls{"say brk / Zuzana / cs_CZ"}); });
  ASSERT_EQ(said(), (Calls{"say brk / Zuzana / cs_CZ"}));
}

// A speech service that never answers: after the time limit the button
// says there is no voice and stays usable; a press then searches again,
// and the voice found is used.
TEST_F(SpeakerTest, TheVoiceSearchGivesUpAndAPressSearchesAgain) {
  auto hang = std::make_shared<Hang>();
  look_up(QStringLiteral("tabulka"));
  speaker()->use_engine(
      std::make_unique<FakeSpeechEngine>(
          FakeSpeech{.voices = {kCzech}, .hang = hang, .first_search_empty = true}, log_),
      200);
  EXPECT_EQ(speak_button()->toolTip(), QString::fromUtf8(kSpeakWaitingTooltip));
  (void)QTest::qWaitFor(
      [&] { return speak_button()->toolTip() == voice_search_gave_up_tooltip(); });
  ASSERT_EQ(speak_button()->toolTip(), voice_search_gave_up_tooltip());
  EXPECT_TRUE(speak_button()->isEnabled());
  EXPECT_TRUE(hang->waiting());

  speak_button()->click();  // searches again, behind the search that hangs
  EXPECT_EQ(speak_button()->toolTip(), QString::fromUtf8(kSpeakWaitingTooltip));
  hang->open();  // the first search ends, late and empty: not the last one
  (void)QTest::qWaitFor([&] { return speak_button()->toolTip() == QStringLiteral("発音を聞く"); });
  ASSERT_EQ(speak_button()->toolTip(), QStringLiteral("発音を聞く"));
  EXPECT_EQ(log_->calls(), (Calls{"voices", "voices"}));
  speak_button()->click();
  (void)QTest::qWaitFor([&] { return said() == (Calls{"say tabulka / Zuzana / cs_CZ"}); });
  ASSERT_EQ(said(), (Calls{"say tabulka / Zuzana / cs_CZ"}));
}

TEST(ProgramEnd, AtOnceWhileAnyThreadIsAtWork) {
  struct Case {
    const char* name;
    WorkLeft work;
    ProgramEnd end;
  };
  const Case cases[] = {
      {"nothing at work", {}, ProgramEnd::unwind},
      {"a lookup", {.lookup_worker = true}, ProgramEnd::at_once},
      {"the dictionary's read", {.dictionary_read = true}, ProgramEnd::at_once},
      {"a call into the speech engine", {.speech_engine = true}, ProgramEnd::at_once},
  };
  for (const Case& c : cases)
    EXPECT_EQ(how_to_end(c.work), c.end) << c.name;
}

// One decision covers both of the window's threads: closing while the
// lookup worker waits or while the speech engine hangs ends the program at
// once, and taking the window down waits for neither.
TEST_F(SpeakerTest, ClosingWaitsForNoThreadThatHangs) {
  site_.on_word("pomalu", {.stall = true});
  struct Case {
    const char* name;
    bool stall_lookup;
    bool hang_speech;
    WorkLeft work;
  };
  const Case cases[] = {
      {"all quiet", false, false, {}},
      {"a lookup waits for its page", true, false, {.lookup_worker = true}},
      {"the speech engine hangs", false, true, {.speech_engine = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hang = std::make_shared<Hang>();
    FakeSpeech speech{.voices = {kCzech}, .hang = c.hang_speech ? hang : nullptr};
    const auto gone = speech.gone;
    auto window = std::make_unique<MainWindow>(lookup_);
    window->show();
    window->set_speech_engine(std::make_unique<FakeSpeechEngine>(std::move(speech), log_));
    auto* speaker_of_window = find_part<Speaker>(*window, "speaker");
    if (c.hang_speech) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return hang->waiting(); }));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !speaker_of_window->searching(); }));
    }
    if (c.stall_lookup) {
      find_part<QLineEdit>(*window, "entry")->setText(QStringLiteral("pomalu"));
      find_part<QPushButton>(*window, "fetch_button")->click();
      ASSERT_TRUE(window->lookup_running());
    }

    const WorkLeft work = window->close_down();
    EXPECT_EQ(work.lookup_worker, c.work.lookup_worker);
    EXPECT_EQ(work.speech_engine, c.work.speech_engine);
    EXPECT_EQ(how_to_end(work) == ProgramEnd::at_once, c.stall_lookup || c.hang_speech);

    site_.release_stalls();
    // Returns while the engine still hangs: the speech thread is left to
    // end on its own (a wait for it would never end here).
    window.reset();
    EXPECT_EQ(gone->load(), !c.hang_speech);
    hang->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone->load(); }));
  }
}

}  // namespace
}  // namespace zorvek::window
