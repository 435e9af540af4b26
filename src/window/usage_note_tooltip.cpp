/*
 * Wraps each note on its own with readable_lines and only then joins them with a blank line, so no
 * notes give an empty string.
 */
#include "window/usage_note_tooltip.h"

#include <QStringList>

#include "window/qt_text.h"
#include "window/tooltip_lines.h"

namespace zorvek::window {

QString usage_note_tooltip(const std::vector<std::string_view>& notes, const QFont& font,
                           int max_width) {
  QStringList parts;
  for (const std::string_view note : notes)
    parts << readable_lines(to_qstring(note), font, max_width);
  return parts.join(QStringLiteral("\n\n"));
}

}  // namespace zorvek::window
