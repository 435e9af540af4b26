// Working the window from the keyboard and with assistive technology: a key
// to reach the word field, Escape to empty it, and names for the field, the
// buttons and the cells. (The cells keep out of the Tab chain by themselves.)
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "lookup/shown_table.h"

class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorvek::window {

class TableGrid;

// What a screen reader says for the cell at `row`, `col` of `rows`: its row
// heading (the row's first cell), its column heading (the column's first
// cell) and its own text, leaving out empty parts and a heading that is the
// cell itself.
QString cell_accessible_name(const lookup::ShownRows& rows, std::size_t row, std::size_t col);

class KeyboardAccess : public QObject {
  Q_OBJECT

 public:
  using Busy = std::function<bool()>;

  // Binds Ctrl+L (Command+L on macOS) on `root`; watches `entry` for Escape,
  // which empties it unless `busy` says a lookup runs (Escape is then the
  // lookup's); names every table of `grid` as it is drawn.
  KeyboardAccess(QWidget* root, QLineEdit* entry, const TableGrid& grid, Busy busy,
                 QObject* parent = nullptr);

  // Gives the word field the focus with its whole text selected.
  void focus_entry();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void name_cells();

  QPointer<QLineEdit> entry_;
  const TableGrid& grid_;
  Busy busy_;
};

// Names the word field and the fetch button for assistive technology. The
// clipboard button and the choice buttons keep their text as their name,
// which carries the watch's state and the entry's word.
void name_top_bar_for_accessibility(QLineEdit* entry, QPushButton* fetch_button);

}  // namespace zorvek::window
