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

  // Binds the keys on `root` and watches the mouse buttons pressed on `root`
  // or a widget inside it; gives `entry` its completer. `grid` tells whether
  // the current entry is still on show.
  HistoryNavigation(QWidget* root, QLineEdit* entry, const TableGrid& grid, ShowEntry show_entry,
                    Busy busy, QObject* parent = nullptr);
  ~HistoryNavigation() override;

  // A table was shown by a lookup: records it and offers its word.
  void record(HistoryEntry entry);

  // Show the previous or next table, if any; true when one was shown. While
  // the table area is empty (choices or "not found" emptied it), back shows
  // the table that was on show last.
  bool go_back();
  bool go_forward();

  const LookupHistory& history() const { return history_; }
  QCompleter* completer() const { return completer_; }
  // The words offered, most recent first.
  QStringList completion_words() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void bind_keys(QWidget* root);
  bool show(const HistoryEntry* entry);
  void offer_word(const QString& word);
  bool is_inside_root(const QObject* target) const;

  QPointer<QWidget> root_;
  QPointer<QLineEdit> entry_;
  const TableGrid& grid_;
  ShowEntry show_entry_;
  Busy busy_;
  LookupHistory history_;
  QStringListModel* words_ = nullptr;
  QCompleter* completer_ = nullptr;
};

}  // namespace zorvek::window
