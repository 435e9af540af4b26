#include "window/table_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "window/copy_action.h"
#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

// A cell on one line: a tab would split it into two columns and a line break
// into two rows.
QString one_line(const std::string& text) {
  QString line = to_qstring(text);
  for (QChar& c : line) {
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
      c = u' ';
  }
  return line;
}

}  // namespace

QString shown_rows_as_tsv(const lookup::ShownRows& rows) {
  QString text;
  for (const auto& row : rows) {
    QStringList cells;
    for (const lookup::ShownCell& cell : row)
      cells.append(one_line(cell.text));
    text += cells.join(u'\t') + u'\n';
  }
  return text;
}

QString shown_rows_as_html(const lookup::ShownRows& rows) {
  QString html = QStringLiteral("<table>\n");
  for (const auto& row : rows) {
    html += QStringLiteral("<tr>");
    for (const lookup::ShownCell& cell : row)
      html +=
          QStringLiteral("<td>") + one_line(cell.text).toHtmlEscaped() + QStringLiteral("</td>");
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n");
  return html;
}

TableCopy::TableCopy(QWidget* root, const TableGrid& grid, QLabel* status, QObject* parent)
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
  data->setText(shown_rows_as_tsv(rows));
  data->setHtml(shown_rows_as_html(rows));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(data.release());
  if (status_.isNull()) return;
  status_->setText(to_qstring(kTableCopiedMessage));
  // Emptied like the word copy's message, on its own schedule.
  QTimer::singleShot(kStatusClearMs, status_.data(), [status = status_] {
    if (!status.isNull()) status->clear();
  });
}

}  // namespace zorvek::window
