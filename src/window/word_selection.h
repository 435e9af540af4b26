// Double-click selection of one word in the table cells.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QPoint;
class QTextCursor;
class QTextEdit;

namespace zorvek::window {

class TableGrid;

class WordSelection : public QObject {
  Q_OBJECT

 public:
  explicit WordSelection(TableGrid& grid, QObject* parent = nullptr);

  // Binds the double-click handler of this cell.
  void attach(QTextEdit* cell);

  // CURRENT_SELECTION: the last word picked, trimmed; empty when none.
  const QString& current_selection() const { return current_selection_; }
  // The word picked by the light-blue mark on show, as the copy takes it
  // (current_selection()); empty once its table is gone.
  QString marked_word() const;

  // The double-click handler: marks the word at `viewport_pos` of `cell`.
  void select_word_at(QTextEdit* cell, const QPoint& viewport_pos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit* attached_cell(const QObject* viewport) const;
  // What a cut cell on show leaves out beyond its cut mark; empty for a
  // cell shown whole.
  std::string_view cut_off_text(const QTextEdit* cell) const;
  // The whole text of a cell on show, or null.
  const std::string* full_text_of(const QTextEdit* cell) const;
  void clear_marks();

  TableGrid& grid_;
  // Every cell attached so far that still exists; a superset of the cells
  // on show, so a cell that is gone is simply skipped.
  std::vector<QPointer<QTextEdit>> cells_;
  QString current_selection_;
};

}  // namespace zorvek::window
