// Presenting outcomes: what each tells the user, and how the view changes.
#include "window/main_window.h"

#include <QLineEdit>
#include <QTimer>

#include <iostream>
#include <variant>

#include "analysis/gender.h"
#include "analysis/text.h"
#include "lookup/failure_sentence.h"
#include "lookup/messages.h"
#include "lookup/shown_line.h"
#include "window/choice_bar.h"
#include "window/elided_label.h"
#include "window/history_navigation.h"
#include "window/lookup_history.h"
#include "window/lookup_runner.h"
#include "window/memory_release.h"
#include "window/message_box.h"
#include "window/qt_text.h"
#include "window/speaker.h"
#include "window/table_grid.h"
#include "window/whole_table.h"

namespace zorvek::window {

namespace {

// Long enough for what the window dropped while presenting to be freed.
constexpr int kMemoryReleaseDelayMs = 200;

}  // namespace

// A word lookup's outcome. A box shows over what was on show before; the
// view changes once it is dismissed. The suggestions of an earlier word go
// with every outcome.
struct MainWindow::WordOutcomePresenter {
  MainWindow& window;

  void operator()(const lookup::TableOutcome& table) const {
    window.show_suggestions({});
    window.show_table(table);
    window._clear_homonyms();
  }
  void operator()(const lookup::ChoicesOutcome& choices) const {
    window.show_suggestions({});
    window.grid_->clear_table_frame();
    window._clear_homonyms();
    window.homonym_frame_->show_choices(
        choices.items,
        [&window = window](const analysis::HomonymItem& item) { window.on_choice(item); });
    window.set_base_form({});
    window.show_suggestions(choices.suggestions);
  }
  void operator()(const lookup::NotFoundOutcome& not_found) const {
    window.show_not_found_box();
    window.grid_->clear_table_frame();
    window.set_base_form({});
    window._clear_homonyms();
    window.show_suggestions(not_found.suggestions);
  }
  // Failures and input errors leave the view as it was.
  void operator()(const lookup::FailureOutcome& failure) const {
    QString text = to_qstring(lookup::messages::kFetchFailed) + QStringLiteral(": ") +
                   to_qstring(failure.description);
    // For the common kinds, one sentence a Japanese reader understands
    // follows the description.
    if (const std::string sentence = lookup::failure_sentence(failure); !sentence.empty())
      text += QStringLiteral("\n\n") + to_qstring(sentence);
    show_message_box(&window, QMessageBox::Critical, QStringLiteral("エラー"), text);
    window.show_suggestions({});
  }
  void operator()(const lookup::InputErrorOutcome&) const {
    show_message_box(&window, QMessageBox::Warning, QStringLiteral("入力エラー"),
                     to_qstring(lookup::messages::kInputError));
    window.show_suggestions({});
  }
};

// A homonym entry's outcome. The choice bar goes once the outcome is in,
// unless the choice failed: the other entries stay a press away. A cancelled
// choice leaves it on show and usable too. A failure gets no box: standard
// error gets the report, and the status line tells the learner for a while.
struct MainWindow::ChoiceOutcomePresenter {
  MainWindow& window;

  // The entry's table stands as a word's does.
  void operator()(const lookup::TableOutcome& table) const { WordOutcomePresenter{window}(table); }
  void operator()(const lookup::NotFoundOutcome&) const {
    window.show_not_found_box();
    window.show_suggestions({});
    window._clear_homonyms();
  }
  void operator()(const lookup::FailureOutcome& failure) const {
    std::cerr << kChoiceFailurePrefix << failure.description << '\n';
    window.show_suggestions({});
    window.show_choice_failure(failure);
  }
  // A choice lookup yields neither; should one come, it is a fault.
  void operator()(const lookup::ChoicesOutcome&) const { unexpected(); }
  void operator()(const lookup::InputErrorOutcome&) const { unexpected(); }

 private:
  void unexpected() const {
    std::cerr << kChoiceFailurePrefix << "unexpected outcome of a choice lookup\n";
    window.show_suggestions({});
    window._clear_homonyms();
  }
};

void MainWindow::present(const lookup::LookupOutcome& outcome) {
  switch (lookup_kind_) {
    case LookupKind::word:
      std::visit(WordOutcomePresenter{*this}, outcome);
      break;
    case LookupKind::choice:
      std::visit(ChoiceOutcomePresenter{*this}, outcome);
      break;
  }
  schedule_memory_release();
}

void MainWindow::on_choice(const analysis::HomonymItem& item) {
  if (lookup_running()) return;
  // The entry's table marks the word of the last word lookup, which the
  // service keeps.
  start_lookup(LookupKind::choice, [&service = lookup_, item](const net::CancelToken& cancel) {
    return service.choice_lookup(item, cancel);
  });
}

void MainWindow::show_choice_failure(const lookup::FailureOutcome& failure) {
  QString text = to_qstring(lookup::messages::kFetchFailed);
  if (const std::string sentence = lookup::failure_sentence(failure); !sentence.empty())
    text += QStringLiteral(": ") + to_qstring(sentence);
  status_->post_report(text, kChoiceFailureStatusTime);
}

void MainWindow::show_not_found_box() {
  show_message_box(this, QMessageBox::Information, QStringLiteral("検索結果"),
                   to_qstring(lookup::messages::kNotFound));
}

void MainWindow::show_table(const lookup::TableOutcome& table) {
  // The base form and the gender are cut as they are shown, so that neither
  // the window nor its history holds more of a page than is on show.
  std::string base_form = lookup::shown_line(table.base_form);
  std::string gender = lookup::shown_line(table.gender);
  // The lookup prepared the cells on its thread; an outcome made otherwise
  // is prepared here.
  TableOnShow on_show{.usual = table.shown,
                      .whole = table.whole,
                      .hidden = table.hidden,
                      .base_form = base_form,
                      .gender = gender,
                      .word = table.query_word};
  if (!on_show.usual) {
    lookup::TableViews views =
        lookup::table_views(table.rows, analysis::highlight_word({}, table.query_word));
    on_show.usual = std::move(views.usual);
    on_show.whole = std::move(views.whole);
    on_show.hidden = views.hidden;
  }
  // The history keeps what the table shows in either view, cut as it is
  // shown, and nothing of the page's other rows.
  HistoryEntry entry{.rows = lookup::bounded_rows(*on_show.usual),
                     .base_form = std::move(base_form),
                     .field_word = to_utf8(trimmed_text(entry_->text())),
                     .gender = std::move(gender)};
  if (on_show.whole && on_show.whole != on_show.usual)
    entry.whole_rows = lookup::bounded_rows(*on_show.whole);
  entry.hidden = on_show.hidden;
  present_table(std::move(on_show));
  history_->record(std::move(entry));
}

void MainWindow::present_table(TableOnShow table) {
  const std::string base_form = table.base_form;
  const std::string gender = table.gender;
  whole_table_->show_table(std::move(table));
  set_base_form(base_form, gender);
}

void MainWindow::schedule_memory_release() {
  // Left for later: the outcome is still held while it is being presented,
  // and the finished lookup's worker result until its watcher is deleted.
  // Trimming a heap of hundreds of megabytes takes a while: the worker does
  // it, and a lookup started meanwhile waits for it.
  QTimer::singleShot(kMemoryReleaseDelayMs, this,
                     [this] { runner_->post([] { release_freed_memory(); }); });
}

void MainWindow::show_history_entry(const HistoryEntry& entry) {
  if (lookup_running()) return;
  close_completion();
  // At most kWholeMaxRows x kWholeMaxCols cut cells: a copy costs next to
  // nothing.
  auto usual = std::make_shared<const lookup::ShownRows>(entry.rows);
  auto whole = entry.whole_rows.empty()
                   ? usual
                   : std::make_shared<const lookup::ShownRows>(entry.whole_rows);
  present_table({.usual = std::move(usual),
                 .whole = std::move(whole),
                 .hidden = entry.hidden,
                 .base_form = entry.base_form,
                 .gender = entry.gender,
                 .word = entry.field_word});
  _clear_homonyms();
  show_suggestions({});
  entry_->setText(to_qstring(entry.field_word));
  schedule_fit();
}

void MainWindow::set_base_form(const std::string& base_form, const std::string& gender) {
  set_gender(gender);
  const std::string normalized = analysis::_normalize_spaces(base_form);
  speaker_->set_base_form(normalized);
  if (normalized.empty()) {
    lemma_label_->set_full_text({});
  } else {
    lemma_label_->set_full_text(to_qstring(lookup::messages::kBaseFormPrefix) +
                                to_qstring(normalized));
  }
}

// The gender line stands only while there is a gender to show, so that a
// page without one leaves the window as it was.
void MainWindow::set_gender(const std::string& gender) {
  const std::string shown = analysis::shown_gender(gender);
  gender_label_->set_full_text(
      shown.empty() ? QString() : to_qstring(lookup::messages::kGenderPrefix) + to_qstring(shown));
  gender_label_->setVisible(!shown.empty());
}

void MainWindow::_clear_homonyms() {
  homonym_frame_->clear_choices();
}

void MainWindow::show_suggestions(const std::vector<std::string>& words) {
  if (words.empty()) {
    suggestion_frame_->clear_choices();
    return;
  }
  suggestion_frame_->show_buttons(words, [this, words](std::size_t index) {
    if (lookup_running()) return;
    entry_->setText(to_qstring(words[index]));
    get_declension();
  });
}

}  // namespace zorvek::window
