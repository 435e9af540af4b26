#include "window/usage_note_tooltip.h"

#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include "window/qt_text.h"

namespace zorvek::window {

namespace {

// Breaks `text` into lines at the last opportunity that keeps each line
// within `max_width`; a piece wider than a line stands on a line of its own.
// One layout of the whole note: measuring the line anew for every piece
// would shape the text once per character of Japanese.
QString broken_into_lines(const QString& text, const QFont& font, int max_width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(max_width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines.join(u'\n');
}

}  // namespace

QString usage_note_tooltip(const std::vector<std::string_view>& notes, const QFont& font,
                           int max_width) {
  QStringList parts;
  for (const std::string_view note : notes)
    parts << broken_into_lines(to_qstring(note), font, max_width);
  return parts.join(QStringLiteral("\n\n"));
}

}  // namespace zorvek::window
