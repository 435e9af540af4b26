// Double-click selection of one word in the table cells.
#pragma once

#include <QObject>
#include <QString>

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TableGrid& grid_;
  QString current_selection_;
};

}  // namespace zorvek::window
