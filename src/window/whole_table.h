// 全体 (the whole table): a toggle that shows every row and column of the
// table on show (within kWholeMaxRows x kWholeMaxCols, the rest counted in
// the status line) instead of the usual first MAX_ROWS x MAX_COLS. It keeps
// the table on show in both views, so that switching needs no lookup. Off at
// start; it stays as set for the run and is never saved.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "lookup/shown_table.h"
#include "window/status_line.h"

class QPushButton;
class QWidget;

namespace zorvek::window {

class TableGrid;

inline constexpr char kWholeTableButtonText[] = "全体";
inline constexpr std::chrono::milliseconds kHiddenPartStatusTime{4000};

// The toggle button, at the end of the base-form line; a child of `parent`.
QPushButton* make_whole_table_button(QWidget* parent);

// A table on show, in both views, with what the learner looked up for it.
struct TableOnShow {
  std::shared_ptr<const lookup::ShownRows> usual;
  // The same rows as `usual` when the table fits the usual view.
  std::shared_ptr<const lookup::ShownRows> whole;
  lookup::HiddenPart hidden = {};
  std::string base_form = {};
  std::string gender = {};
  // The word looked up for it.
  std::string word = {};
};

class WholeTable : public QObject {
  Q_OBJECT

 public:
  // `button` switches the view, as does Ctrl+Shift+T (Command+Shift+T on
  // macOS) on `root`.
  WholeTable(QWidget* root, QPushButton* button, TableGrid& grid, StatusLine* status,
             QObject* parent = nullptr);

  bool is_on() const { return on_; }
  void toggle();

  // Draws `table` in the view that is set, and keeps it.
  void show_table(TableOnShow table);
  // The table on show, or null when the grid shows none.
  const TableOnShow* table_on_show() const;

 signals:
  // The view was switched (and the table on show drawn again in it).
  void view_changed(bool whole);

 private:
  void draw();

  QPointer<QPushButton> button_;
  TableGrid& grid_;
  QPointer<StatusLine> status_;
  bool on_ = false;
  TableOnShow table_;
};

}  // namespace zorvek::window
