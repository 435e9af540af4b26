// The status line under the table: the one place where the window's
// features tell the learner what happened or what is under way.
#pragma once

#include <QLabel>
#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

namespace zorvek::window {

// Features hand the line messages and take them back; the line alone decides
// which one is on show. Of the messages still standing, the one of the
// highest kind is shown, and of those the newest: a timed report covers the
// self-test's score for a while, and the score is back once the report has
// gone. Work that starts retires the reports before it. No feature reads the
// line's text.
class StatusLine : public QLabel {
  Q_OBJECT

 public:
  // In rising order of precedence.
  enum class Kind {
    standing,  // stays while its feature is on (the self-test's score)
    report,    // what just happened: copied, cancelled, sent, failed
    progress,  // work under way that the learner waits for (取得中…)
  };
  struct Message {
    Kind kind = Kind::report;
    QString text;
    // How long the message stands; zero: until its feature takes it back.
    std::chrono::milliseconds lifetime{0};
  };
  // Names one posted message. Zero names none.
  using Id = std::uint64_t;

  explicit StatusLine(QWidget* parent = nullptr);

  Id post(Message message);
  // Shorthand for a report that stands for `lifetime`.
  Id post_report(const QString& text, std::chrono::milliseconds lifetime) {
    return post({Kind::report, text, lifetime});
  }
  // Gives message `id` a new text; a message that has gone stays gone.
  void update(Id id, const QString& text);
  // Takes message `id` back; nothing happens if it has gone already.
  void withdraw(Id id);

  // Keeps the line still whatever it shows: one line high for Latin, Czech
  // and Japanese text alike (the Japanese fallback font may be taller than
  // the line's own), and no say in the window's width, so that no message
  // moves or resizes anything else. Called again when the font changes.
  void keep_still();

 signals:
  // The line now reads `text` (empty: it is blank).
  void text_changed(const QString& text);

 private:
  struct Posted {
    Id id;
    Message message;
  };
  void show_foremost();

  std::vector<Posted> posted_;
  Id last_id_ = 0;
};

}  // namespace zorvek::window
