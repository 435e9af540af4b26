// Back and forward through the tables of this run: the keys, the mouse's
// back and forward buttons, and completion of the word field from the words
// whose tables were shown.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "window/lookup_history.h"

class QCompleter;
class QEvent;
class QLineEdit;
class QStringListModel;
class QWidget;

namespace zorvek::window {

class TableGrid;

class HistoryNavigation : public QObject {
  Q_OBJECT

 public:
  // Shows an entry again without a request; called with the entry that back
  // or forward moved to.
  using ShowEntry = std::function<void(const HistoryEntry&)>;
  // Whether a lookup runs; going back and forward waits for it to end.
  using Busy = std::function<bool()>;

  // Gives `entry` its completer. `grid` tells whether the current entry is
  // still on show. The keys are bound with the window's other keys.
  HistoryNavigation(QLineEdit* entry, const TableGrid& grid, ShowEntry show_entry, Busy busy,
                    QObject* parent = nullptr);

  // A table was shown by a lookup: records it and offers its word.
  void record(HistoryEntry entry);

  // Show the previous or next table, if any; true when one was shown. While
  // the table area is empty (choices or "not found" emptied it), back shows
  // the table that was on show last.
  bool go_back();
  bool go_forward();

  const LookupHistory& history() const { return history_; }
  QCompleter* completer() const { return completer_; }
  // Shows the completion list in the field's font, at the field's zoom: the
  // list is a window of its own, which would keep the application's small
  // default font. Called again whenever the field's font changes.
  void follow_field_font();
  // The words offered, most recent first.
  QStringList completion_words() const;

  // A stop of the window's input route: the mouse's back and forward
  // buttons, pressed anywhere in the window, go back and forward. They reach
  // whichever widget is under the pointer, which may accept them, so they
  // are taken on their way there.
  bool take_input(QWidget* target, QEvent* event);

 protected:
  // A press outside the open completion list closes it, and Qt's completer
  // takes the press with it. A press on a button of the window presses that
  // button too, so that one click does what it does anywhere else.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool show(const HistoryEntry* entry);
  void offer_word(const QString& word);

  QPointer<QLineEdit> entry_;
  const TableGrid& grid_;
  ShowEntry show_entry_;
  Busy busy_;
  LookupHistory history_;
  QStringListModel* words_ = nullptr;
  QCompleter* completer_ = nullptr;
};

}  // namespace zorvek::window
