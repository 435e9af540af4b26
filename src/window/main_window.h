// The main window: the word field and its buttons, the base-form line, the
// grip bar, the table, the homonym choice bar and the status line; and the
// presentation of every lookup outcome.
#pragma once

#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "lookup/lookup_service.h"
#include "lookup/types.h"
#include "net/cancel_token.h"
#include "window/elided_label.h"
#include "window/lookup_input_guard.h"
#include "window/program_end.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QVBoxLayout;

namespace zorvek::window {

class AnkiExport;
class ChoiceBar;
class ClipboardWatch;
class CopyAction;
class FittingScrollArea;
class HistoryNavigation;
class InputRouter;
class KeyboardAccess;
class LookupRunner;
class SelfTest;
class SizerBar;
class Speaker;
class SpeechEngine;
class TableGrid;
class WholeTable;
class WordSelection;
class Zoom;
struct HistoryEntry;
struct TableOnShow;

inline constexpr char kWindowTitle[] = "Zorvek（Mac版）";
inline constexpr char kBusyStatus[] = "取得中…";
inline constexpr char kCancelledStatus[] = "中止しました";
inline constexpr int kCancelledStatusMs = 1200;
// The status line after a failed choice lookup, followed by the failure's
// sentence; the failure is also reported on standard error.
inline constexpr char kChoiceFailureStatus[] = "取得に失敗しました";
inline constexpr int kChoiceFailureStatusMs = 4000;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `lookup` serves every lookup of this window and must outlive it.
  explicit MainWindow(lookup::LookupService& lookup, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The fetch button's action: looks up the word in the field and shows the
  // outcome.
  void get_declension();
  // The Return key's action.
  void on_enter();
  // Escape's action while a lookup runs: the lookup is abandoned and nothing
  // on show changes.
  void cancel_lookup();

  // From the start of a lookup until its outcome has been presented (or it
  // was cancelled).
  bool lookup_running() const;
  // Runs this window's lookups.
  LookupRunner& lookup_runner() const { return *runner_; }
  // Whether the spelling dictionary, whose read the first paint started, is
  // still being read.
  bool dictionary_reading() const;

  // The program is ending (the event loop has returned): nothing enters the
  // speech engine from now on. Tells what is still at work on the window's
  // other threads, for end_program().
  WorkLeft close_down();

  // Resizes the window to what its contents need, within its screen.
  void fit_to_contents();

  // Speaks through `engine` from now on; without one the speaker button
  // stays disabled.
  void set_speech_engine(std::unique_ptr<SpeechEngine> engine);

 signals:
  // A lookup is about to run (word, choice or suggestion).
  void lookup_starting();

 protected:
  // The first paint also starts reading the spelling dictionary.
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tells the learner's resizes from the window's own.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build_top_bar(QVBoxLayout* root_layout);
  void build_content_area(QVBoxLayout* root_layout);
  void build_status_line(QVBoxLayout* root_layout);
  void attach_table_features();
  void attach_learner_features();
  void attach_table_exports();
  void attach_input_route();
  void attach_lookup_runner();

  using Presenter = std::function<void(const lookup::LookupOutcome&)>;

  // Runs `job` on the lookup worker with the window busy, then `present`
  // with its outcome on this thread, unless it was cancelled meanwhile.
  void start_lookup(std::function<lookup::LookupOutcome(const net::CancelToken&)> job,
                    Presenter present);
  void on_lookup_finished(const lookup::LookupOutcome& outcome);
  void on_lookup_cancelled();
  void set_busy(bool busy);
  void schedule_fit();
  // Hides the word field's completion list, if it is on show.
  void close_completion();

  // What presenting an outcome leaves to report: nothing, a message box, or
  // a line on the standard error stream. report() is the one place that
  // shows it.
  struct MessageBoxReport {
    QMessageBox::Icon icon;
    QString title;
    QString text;
  };
  struct ErrorStreamReport {
    std::string line;
  };
  using Report = std::variant<std::monostate, MessageBoxReport, ErrorStreamReport>;
  static constexpr std::string_view kChoiceFailurePrefix =
      "zorvek: the chosen entry could not be shown: ";

  // What an outcome has to tell the user, decided apart from showing it.
  static Report word_outcome_report(const lookup::LookupOutcome& outcome);
  static Report choice_outcome_report(const lookup::LookupOutcome& outcome);
  static Report not_found_report();
  void report(const Report& what);

  // Updates the view for an outcome: table, choices, or an emptied area.
  void present_word_outcome(const lookup::LookupOutcome& outcome);
  void on_choice(const analysis::HomonymItem& item);
  void show_choice_failure(const lookup::FailureOutcome& failure);

  void show_table(const lookup::TableOutcome& table);
  // Draws a table (in the view that 全体 sets) and its base form; both a
  // lookup's table and one shown again from the history come here.
  void present_table(TableOnShow table);
  // Once the outcome just presented is gone, gives the memory it took back
  // to the system.
  void schedule_memory_release();
  // Shows a table of the history again, without a request.
  void show_history_entry(const HistoryEntry& entry);
  // The base-form line and, under it, the gender line; empty texts empty them.
  void set_base_form(const std::string& base_form, const std::string& gender = {});
  void set_gender(const std::string& gender);
  void _clear_homonyms();
  // Offers `words` under the choice bar (or where the empty table stood); an
  // empty list removes the row.
  void show_suggestions(const std::vector<std::string>& words);

  lookup::LookupService& lookup_;
  LookupRunner* runner_ = nullptr;
  // How the outcome of the lookup on its way is shown.
  Presenter present_;
  // ORIGINAL_QUERY_WORD as this thread knows it: the trimmed word of the
  // last word lookup that was not empty input, set as it starts. The worker
  // keeps the service's own copy; a choice lookup is handed this one.
  std::string query_word_;
  LookupInputGuard input_guard_{[this] { cancel_lookup(); }};
  InputRouter* input_router_ = nullptr;
  // The size fit_to_contents() last gave.
  QSize fitted_size_;
  // The sizes the window took lately by its own hand or Qt's (fitting, a
  // larger minimum after zooming in): the window system reports them back
  // later, and they are not the learner's.
  std::deque<QSize> own_sizes_;
  // The size the learner last gave the window by hand: fitting never goes
  // below it. Invalid while the learner has not resized the window.
  QSize user_size_;
  bool fit_scheduled_ = false;
  bool painted_ = false;

  QLineEdit* entry_ = nullptr;
  QPushButton* fetch_button_ = nullptr;
  QPushButton* btn_clipboard_ = nullptr;
  ElidedLabel* lemma_label_ = nullptr;
  ElidedLabel* gender_label_ = nullptr;  // hidden while there is no gender
  QWidget* sizer_frame_ = nullptr;
  QWidget* table_frame_ = nullptr;
  FittingScrollArea* table_scroll_ = nullptr;
  ChoiceBar* homonym_frame_ = nullptr;
  ChoiceBar* suggestion_frame_ = nullptr;
  QLabel* status_ = nullptr;
  QShortcut* return_shortcut_ = nullptr;

  TableGrid* grid_ = nullptr;
  SizerBar* sizer_bar_ = nullptr;
  WordSelection* selection_ = nullptr;
  CopyAction* copy_ = nullptr;
  ClipboardWatch* clipboard_ = nullptr;

  HistoryNavigation* history_ = nullptr;
  Zoom* zoom_ = nullptr;
  Speaker* speaker_ = nullptr;
  QPushButton* btn_drill_ = nullptr;
  SelfTest* self_test_ = nullptr;
  QPushButton* btn_whole_table_ = nullptr;
  WholeTable* whole_table_ = nullptr;
  QPushButton* btn_anki_ = nullptr;
  AnkiExport* anki_ = nullptr;
};

}  // namespace zorvek::window
