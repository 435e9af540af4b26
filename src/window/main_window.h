// The main window: the word field and its buttons, the base-form line, the
// grip bar, the table, the homonym choice bar and the status line; and the
// presentation of every lookup outcome.
#pragma once

#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "lookup/lookup_service.h"
#include "lookup/types.h"
#include "net/cancel_token.h"
#include "window/elided_label.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QVBoxLayout;

namespace zorvek::window {

class ChoiceBar;
class ClipboardWatch;
class CopyAction;
class FittingScrollArea;
class HistoryNavigation;
class KeyboardAccess;
class LookupInputGuard;
class SizerBar;
class TableCopy;
class TableGrid;
class WordSelection;
class Zoom;
struct HistoryEntry;

inline constexpr char kWindowTitle[] = "Zorvek（Mac版）";
inline constexpr char kBusyStatus[] = "取得中…";
inline constexpr char kCancelledStatus[] = "中止しました";
inline constexpr int kCancelledStatusMs = 1200;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `lookup` serves every lookup of this window and must outlive it.
  explicit MainWindow(lookup::LookupService& lookup, QWidget* parent = nullptr);
  // Stops a lookup still running and waits for its worker to end.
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
  bool lookup_running() const { return state_ != LookupState::idle; }
  // Whether a lookup's worker is still at work, also one that was
  // cancelled and has not yet noticed.
  bool worker_busy() const { return workers_in_flight_ > 0; }

  // Resizes the window to what its contents need, within its screen.
  void fit_to_contents();

  QLineEdit* entry() const { return entry_; }
  QPushButton* fetch_button() const { return fetch_button_; }
  QPushButton* btn_clipboard() const { return btn_clipboard_; }
  ElidedLabel* lemma_label() const { return lemma_label_; }
  QWidget* sizer_frame() const { return sizer_frame_; }
  QWidget* table_frame() const { return table_frame_; }
  FittingScrollArea* table_scroll_area() const { return table_scroll_; }
  ChoiceBar* homonym_frame() const { return homonym_frame_; }
  // "もしかして：": words the typed word may stand for, after choices or not found.
  ChoiceBar* suggestion_frame() const { return suggestion_frame_; }
  QLabel* status_label() const { return status_; }
  TableGrid* grid() const { return grid_; }
  SizerBar* sizer_bar() const { return sizer_bar_; }
  WordSelection* selection() const { return selection_; }
  CopyAction* copy_action() const { return copy_; }
  ClipboardWatch* clipboard_watch() const { return clipboard_; }
  HistoryNavigation* history() const { return history_; }
  TableCopy* table_copy() const { return table_copy_; }
  Zoom* zoom() const { return zoom_; }

 signals:
  // A lookup's outcome has been presented, or the lookup was cancelled; the
  // window takes input again.
  void lookup_ended();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The first paint also queues the dictionary preload on the lookup worker.
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_top_bar(QVBoxLayout* root_layout);
  void build_content_area(QVBoxLayout* root_layout);
  void build_status_line(QVBoxLayout* root_layout);
  void attach_table_features();
  void attach_learner_features();

  enum class LookupState { idle, in_flight, presenting };
  using LookupJob = std::function<lookup::LookupOutcome(const lookup::CancelToken&)>;
  using Presenter = std::function<void(const lookup::LookupOutcome&)>;

  // Runs `job` on the lookup worker with the window busy, then `present`
  // with its outcome on this thread, unless it was cancelled meanwhile.
  void start_lookup(LookupJob job, Presenter present);
  void on_lookup_finished(const lookup::LookupOutcome& outcome, const Presenter& present);
  void set_busy(bool busy);
  void end_lookup();
  void schedule_fit();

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
  void on_choice(const lookup::HomonymItem& item);

  void show_table(const lookup::TableOutcome& table, const std::string& query_word);
  // Draws a table and its base form; both a lookup's table and one shown
  // again from the history come here.
  void present_table(const lookup::TableRows& rows, std::string_view highlight_word,
                     const std::string& base_form, const std::string& gender);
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
  // One worker thread: lookups run one after the other, also when a
  // cancelled one is still winding down as the next one starts.
  QThreadPool lookup_worker_;
  LookupState state_ = LookupState::idle;
  lookup::CancelToken cancel_;
  int workers_in_flight_ = 0;
  bool suggestions_preload_queued_ = false;
  LookupInputGuard* input_guard_ = nullptr;
  // The width fit_to_contents() last gave; another width is the user's.
  int fitted_width_ = -1;
  // A width the user gave the window by hand, kept while the contents fit.
  int user_width_ = -1;
  bool fit_scheduled_ = false;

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
  TableCopy* table_copy_ = nullptr;
  Zoom* zoom_ = nullptr;
  KeyboardAccess* keyboard_ = nullptr;
};

}  // namespace zorvek::window
