// Tooltips that read like notes: broken into lines of a readable width, the
// longest bounded by the screen, in the tooltip font of the moment (which
// follows the zoom). Qt never wraps a plain-text tooltip, so without the
// breaks one long text (a hostile page's base form) would run across the
// screen in a single line.
#pragma once

#include <QString>

class QEvent;
class QFont;
class QWidget;

namespace zorvek::window {

// Lines of about this many Japanese characters.
inline constexpr int kTooltipLineChars = 24;

// The widest line of a tooltip shown over `widget` in `font`:
// kTooltipLineChars Japanese characters, and never more than the screen
// the widget is on has room for.
int readable_tooltip_width(const QWidget& widget, const QFont& font);

// `text` broken into lines at most `max_width` pixels wide in `font`: each
// of its lines is broken at line-break opportunities (between Japanese
// characters, at spaces), and a word wider than a line anywhere. Only line
// breaks are added.
QString readable_lines(const QString& text, const QFont& font, int max_width);

// A stop of the window's input route: shows the plain-text tooltip that
// `target` asks for in readable lines, and takes the event. Rich text (page
// text escaped as markup) is left to Qt, which wraps it itself.
bool show_readable_tooltip(QWidget* target, QEvent* event);

}  // namespace zorvek::window
