// The tooltip of a heading cell: the usage notes of its grammar terms as
// plain text, broken into lines a tooltip can show.
#pragma once

#include <QFont>
#include <QString>

#include <string_view>
#include <vector>

namespace zorvek::window {

// The notes one after another, a blank line between them, each broken into
// lines at most `max_width` pixels wide in `font` (readable_lines). Only
// line breaks are added.
QString usage_note_tooltip(const std::vector<std::string_view>& notes, const QFont& font,
                           int max_width);

}  // namespace zorvek::window
