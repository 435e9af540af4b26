// The main window: the word field and its buttons, the base-form line, the
// grip bar, the table, the homonym choice bar and the status line; and the
// presentation of every lookup outcome.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lookup/lookup_service.h"
#include "lookup/types.h"
#include "net/cancel_token.h"
#include "window/elided_label.h"
#include "window/lookup_input_guard.h"
#include "window/program_end.h"
#include "window/status_line.h"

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
inline constexpr std::chrono::milliseconds kCancelledStatusTime{1200};
// How long the status line tells of a failed choice lookup; the failure is
// also reported on standard error.
inline constexpr std::chrono::milliseconds kChoiceFailureStatusTime{4000};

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

  // What a lookup was asked for: its outcome is presented accordingly.
  enum class LookupKind { word, choice };

  // Runs `job` on the lookup worker with the window busy; its outcome is
  // then presented on this thread as a `kind` lookup's, unless it was
  // cancelled meanwhile.
  void start_lookup(LookupKind kind,
                    std::function<lookup::LookupOutcome(const net::CancelToken&)> job);
  void on_lookup_finished(const lookup::LookupOutcome& outcome);
  void on_lookup_cancelled();
  void set_busy(bool busy);
  void schedule_fit();
  // Hides the word field's completion list, if it is on show.
  void close_completion();

  // Present a finished lookup's outcome, one overload per kind of outcome
  // and no catch-all: a new kind of outcome does not compile until both
  // say how it is shown (main_window_outcomes.cpp).
  struct WordOutcomePresenter;
  struct ChoiceOutcomePresenter;
  void present(const lookup::LookupOutcome& outcome);

  static constexpr std::string_view kChoiceFailurePrefix =
      "zorvek: the chosen entry could not be shown: ";
  void show_not_found_box();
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
  // The lookup on its way, or the last one.
  LookupKind lookup_kind_ = LookupKind::word;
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
  StatusLine* status_ = nullptr;
  // 取得中… while a lookup runs; zero otherwise.
  StatusLine::Id busy_message_ = 0;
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
