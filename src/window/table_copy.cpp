#include "window/table_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QShortcut>
#include <QWidget>

#include <memory>

#include "lookup/table_export.h"
#include "window/copy_action.h"
#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {

TableCopy::TableCopy(QWidget* root, const TableGrid& grid, StatusLine* status, QObject* parent)
    : QObject(parent), grid_(grid), status_(status) {
  // Ctrl is the Command key on macOS. With Shift held this is not the word
  // copy shortcut, which wants Ctrl (or Command) alone.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), root);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &TableCopy::copy_table);
}

void TableCopy::copy_table() {
  const lookup::ShownRows& rows = grid_.shown_rows();
  if (rows.empty()) return;
  auto data = std::make_unique<QMimeData>();
  const lookup::CopiedTable copied = lookup::copied_table(rows);
  const QString tsv = to_qstring(lookup::table_as_tsv(copied.texts));
  data->setText(tsv);
  data->setHtml(to_qstring(lookup::table_as_html(copied.texts)));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(data.release());
  emit table_copied(tsv);
  // Standing as long as the word copy's message.
  if (status_)
    status_->post_report(to_qstring(copied.cut ? kCutTableCopiedMessage : kTableCopiedMessage),
                         kCopiedStatusTime);
}

}  // namespace zorvek::window
