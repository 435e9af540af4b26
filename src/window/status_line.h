// Timed messages on the status line.
#pragma once

#include <QString>

class QLabel;

namespace zorvek::window {

// Keeps `line` still whatever it shows: one line high for Latin, Czech and
// Japanese text alike (the Japanese fallback font may be taller than the
// line's own), and no say in the window's width, so that no message moves
// or resizes anything else. Call again when the line's font changes.
void keep_status_line_still(QLabel* line);

// Shows `text` on `line` and empties the line `ms` later, unless the line
// then says something that does not start with `own_prefix`: another
// feature's message is left alone. Two messages of one feature share a
// prefix, so an earlier one's timer may empty a later one sooner.
void show_status_for(QLabel* line, const QString& text, int ms, const QString& own_prefix);
inline void show_status_for(QLabel* line, const QString& text, int ms) {
  show_status_for(line, text, ms, text);
}

}  // namespace zorvek::window
