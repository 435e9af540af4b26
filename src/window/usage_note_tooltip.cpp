#include "window/usage_note_tooltip.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include "window/qt_text.h"

namespace zorvek::window {

namespace {

// Breaks `text` into lines at the last opportunity that keeps each line
// within `max_width`; a piece wider than a line stands on a line of its own.
QString broken_into_lines(const QString& text, const QFontMetrics& metrics, int max_width) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  QString out;
  QString line;
  qsizetype piece_start = 0;
  while (finder.toNextBoundary() != -1) {
    const QString piece = text.mid(piece_start, finder.position() - piece_start);
    piece_start = finder.position();
    if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > max_width) {
      out += line + u'\n';
      line.clear();
    }
    line += piece;
  }
  return out + line;
}

}  // namespace

QString usage_note_tooltip(const std::vector<std::string_view>& notes, const QFontMetrics& metrics,
                           int max_width) {
  QStringList parts;
  for (const std::string_view note : notes)
    parts << broken_into_lines(to_qstring(note), metrics, max_width);
  return parts.join(QStringLiteral("\n\n"));
}

}  // namespace zorvek::window
