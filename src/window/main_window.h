// The main window: the word field and its buttons, the base-form line, the
// grip bar, the table, the homonym choice bar and the status line; and the
// presentation of every lookup outcome.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <variant>

#include "lookup/lookup_service.h"
#include "lookup/types.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QVBoxLayout;

namespace zorvek::window {

class ChoiceBar;
class ClipboardWatch;
class CopyAction;
class HistoryNavigation;
class KeyboardAccess;
class SizerBar;
class TableCopy;
class TableGrid;
class WordSelection;
class Zoom;
struct HistoryEntry;

inline constexpr char kWindowTitle[] = "Zorvek（Mac版）";

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `lookup` serves every lookup of this window and must outlive it.
  explicit MainWindow(lookup::LookupService& lookup, QWidget* parent = nullptr);

  // The fetch button's action: looks up the word in the field and shows the
  // outcome.
  void get_declension();
  // The Return key's action.
  void on_enter();

  QLineEdit* entry() const { return entry_; }
  QPushButton* fetch_button() const { return fetch_button_; }
  QPushButton* btn_clipboard() const { return btn_clipboard_; }
  QLabel* lemma_label() const { return lemma_label_; }
  QWidget* sizer_frame() const { return sizer_frame_; }
  QWidget* table_frame() const { return table_frame_; }
  ChoiceBar* homonym_frame() const { return homonym_frame_; }
  QLabel* status_label() const { return status_; }
  TableGrid* grid() const { return grid_; }
  SizerBar* sizer_bar() const { return sizer_bar_; }
  WordSelection* selection() const { return selection_; }
  CopyAction* copy_action() const { return copy_; }
  ClipboardWatch* clipboard_watch() const { return clipboard_; }
  HistoryNavigation* history() const { return history_; }
  TableCopy* table_copy() const { return table_copy_; }
  Zoom* zoom() const { return zoom_; }

  // Whether a lookup runs now: input that would start or change one waits.
  bool lookup_running() const { return lookup_running_; }

 private:
  void build_top_bar(QVBoxLayout* root_layout);
  void build_content_area(QVBoxLayout* root_layout);
  void build_status_line(QVBoxLayout* root_layout);
  void attach_table_features();
  void attach_learner_features();

  // Runs one lookup with the window busy.
  template <typename Lookup>
  lookup::LookupOutcome run_lookup(Lookup&& lookup);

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
                     const std::string& base_form);
  // Shows a table of the history again, without a request.
  void show_history_entry(const HistoryEntry& entry);
  void set_base_form(const std::string& base_form);
  void _clear_homonyms();

  lookup::LookupService& lookup_;
  bool lookup_running_ = false;

  QLineEdit* entry_ = nullptr;
  QPushButton* fetch_button_ = nullptr;
  QPushButton* btn_clipboard_ = nullptr;
  QLabel* lemma_label_ = nullptr;
  QWidget* sizer_frame_ = nullptr;
  QWidget* table_frame_ = nullptr;
  ChoiceBar* homonym_frame_ = nullptr;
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
