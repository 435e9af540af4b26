// The tooltip of a heading cell: the usage notes of its grammar terms as
// plain text, broken into lines a tooltip can show.
#pragma once

#include <QFont>
#include <QString>

#include <string_view>
#include <vector>

namespace zorvek::window {

// The notes one after another, a blank line between them, each broken at
// line-break opportunities (between Japanese characters, at spaces, never
// inside a Czech word) into lines at most `max_width` pixels wide in
// `font`. Only line breaks are added. A plain-text tooltip is never
// wrapped by Qt, so without the breaks a note would run across the screen.
QString usage_note_tooltip(const std::vector<std::string_view>& notes, const QFont& font,
                           int max_width);

}  // namespace zorvek::window
