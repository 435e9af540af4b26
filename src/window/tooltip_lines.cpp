#include "window/tooltip_lines.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace zorvek::window {
namespace {

// Room a tooltip keeps from the screen's edges (its own frame and margins
// included).
constexpr int kScreenMargin = 48;
// Even the smallest screen leaves a line this wide.
constexpr int kNarrowestLine = 120;

// One paragraph broken at the last opportunity that keeps each line within
// `max_width`. One layout of the whole paragraph: measuring the line anew
// for every piece would shape the text once per character of Japanese.
QStringList lines_of(const QString& paragraph, const QFont& font, int max_width) {
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(max_width);
    lines << paragraph.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  if (lines.isEmpty()) lines << QString();
  return lines;
}

}  // namespace

int readable_tooltip_width(const QWidget& widget, const QFont& font) {
  const int readable = kTooltipLineChars * QFontMetrics(font).horizontalAdvance(QChar(0x3042));
  const QScreen* screen = widget.screen();
  if (screen == nullptr) return readable;
  const int room = screen->availableGeometry().width() - 2 * kScreenMargin;
  return std::max(kNarrowestLine, std::min(readable, room));
}

QString readable_lines(const QString& text, const QFont& font, int max_width) {
  QStringList lines;
  for (const QString& paragraph : text.split(u'\n'))
    lines << lines_of(paragraph, font, max_width);
  return lines.join(u'\n');
}

bool show_readable_tooltip(QWidget* target, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  const QString text = target->toolTip();
  if (text.isEmpty() || Qt::mightBeRichText(text)) return false;
  const QFont font = QToolTip::font();
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(),
                     readable_lines(text, font, readable_tooltip_width(*target, font)), target,
                     QRect(), target->toolTipDuration());
  return true;
}

}  // namespace zorvek::window
