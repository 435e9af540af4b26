// The whole table on show to the clipboard at once, as tab-separated text
// and as an HTML table, for pasting into flash-card tools and spreadsheets.
#pragma once

#include <QObject>
#include <QPointer>

#include "lookup/shown_table.h"
#include "window/status_line.h"

class QWidget;

namespace zorvek::window {

class TableGrid;

inline constexpr char kTableCopiedMessage[] = "表をコピーしました";
// After copying a table too big to copy whole: its cells as they are shown.
inline constexpr char kCutTableCopiedMessage[] = "表をコピーしました（長いセルは表示どおり省略）";

class TableCopy : public QObject {
  Q_OBJECT

 public:
  // Binds Ctrl+Shift+C (Command+Shift+C on macOS) on `root`.
  TableCopy(QWidget* root, const TableGrid& grid, StatusLine* status, QObject* parent = nullptr);

  // Puts the table on show on the clipboard in both forms and says so in the
  // status line; does nothing while no table is on show.
  void copy_table();

 signals:
  // The tab-separated text that copy_table put on the clipboard.
  void table_copied(const QString& text);

 private:
  const TableGrid& grid_;
  QPointer<StatusLine> status_;
};

}  // namespace zorvek::window
