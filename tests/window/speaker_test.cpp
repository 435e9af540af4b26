// Pronunciation: the Czech voice chosen by locale, what the speaker says
// (the light-blue form, else the base form without hyphens), a new word
// stopping the old one, and the disabled button where no Czech voice is.
// The system's engine is replaced by one fake engine that logs its calls.
#include "window/speaker.h"

#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "window/qt_app.h"
#include "window/speech_engine.h"
#include "window/window_fixture.h"

namespace zorvek::window {
namespace {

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

class FakeSpeechEngine : public SpeechEngine {
 public:
  FakeSpeechEngine(QList<SpeechVoice> voices, std::shared_ptr<SpeechLog> log)
      : voices_(std::move(voices)), log_(std::move(log)) {}

  QList<SpeechVoice> voices() override { return voices_; }
  void say(const QString& text, const SpeechVoice& voice) override {
    log_->add("say " + text.toStdString() + " / " + voice.name.toStdString() + " / " +
              voice.locale.toStdString());
  }
  void stop() override { log_->add("stop"); }

 private:
  QList<SpeechVoice> voices_;
  std::shared_ptr<SpeechLog> log_;
};

using Calls = std::vector<std::string>;

class SpeakerTest : public testing::WindowTest {
 protected:
  QToolButton* speak_button() const {
    return window_.findChild<QToolButton*>(QStringLiteral("speak_button"));
  }

  // Gives the window the fake engine and waits until it has told its voices.
  void use_voices(QList<SpeechVoice> voices) {
    window_.set_speech_engine(std::make_unique<FakeSpeechEngine>(std::move(voices), log_));
    QTRY_VERIFY(speak_button()->toolTip() != QString::fromUtf8(kSpeakWaitingTooltip));
  }

  void press_shortcut() {
    QTest::keyClick(&window_, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  }

  // Double-clicks the first letter of `cell`.
  static void pick_word_in(QTextEdit* cell) {
    QTextCursor cursor(cell->document());
    cursor.setPosition(0);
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
  QTRY_COMPARE(log_->calls(), (Calls{"stop", "say tabulka / Zuzana / cs_CZ"}));

  // The cell under "7. pád" reads "tabulkou a k tomu …": its first word.
  pick_word_in(cells()[7 * 3 + 1]);
  press_shortcut();
  QTRY_COMPARE(log_->calls().size(), 4u);
  EXPECT_EQ(log_->calls()[2], "stop");
  EXPECT_EQ(log_->calls()[3], "say tabulkou / Zuzana / cs_CZ");

  // A new table takes the light-blue mark with it: the base form again.
  look_up(QStringLiteral("tabulka"));
  press_shortcut();
  QTRY_COMPARE(log_->calls().size(), 6u);
  EXPECT_EQ(log_->calls()[5], "say tabulka / Zuzana / cs_CZ");
}

TEST_F(SpeakerTest, EachNewWordStopsTheOneStillSpoken) {
  use_voices({kCzech});
  look_up(QStringLiteral("tabulka"));
  for (int i = 0; i < 3; ++i)
    speak_button()->click();
  QTRY_COMPARE(log_->calls().size(), 6u);
  for (std::size_t i = 0; i < 6; i += 2) {
    EXPECT_EQ(log_->calls()[i], "stop");
    EXPECT_EQ(log_->calls()[i + 1], "say tabulka / Zuzana / cs_CZ");
  }
}

TEST_F(SpeakerTest, WithoutACzechVoiceTheButtonIsDisabledAndSaysHowToAddOne) {
  struct Case {
    const char* name;
    bool engine;
    QList<SpeechVoice> voices;
  };
  const Case cases[] = {
      {"no engine at all", false, {}},
      {"voices, none Czech", true, {kEnglish, kSlovak}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.engine) use_voices(c.voices);
    look_up(QStringLiteral("tabulka"));
    QToolButton* button = speak_button();
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), no_czech_voice_tooltip());
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("チェコ語の音声がありません")));
    press_shortcut();
    QTest::qWait(50);
    EXPECT_TRUE(log_->calls().empty());
  }
}

TEST_F(SpeakerTest, HiddenWhileTheBaseFormLineIsEmpty) {
  use_voices({kCzech});
  EXPECT_FALSE(speak_button()->isVisible());
  look_up(QStringLiteral("tabulka"));
  EXPECT_TRUE(speak_button()->isVisible());
  look_up(QStringLiteral("pes"));  // entries to choose from: no base form
  EXPECT_FALSE(speak_button()->isVisible());
  press_shortcut();
  QTest::qWait(50);
  EXPECT_TRUE(log_->calls().empty());
}

}  // namespace
}  // namespace zorvek::window
