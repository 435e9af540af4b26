/*
 * Draws one line of text cut to the width at hand. set_full_text() stores a bounded beginning of
 * the text, and both the size hint and the painting work from that copy, while the base label
 * keeps the whole text.
 */
#include "window/elided_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace zorvek::window {

namespace {

// More characters than the widest screen shows at the label's font size.
constexpr qsizetype kMeasuredChars = 4000;
// A tooltip of this many characters already fills a screen.
constexpr qsizetype kTooltipChars = 2000;

// Needs `units` of at least 1. With 2000 units and a high surrogate as the 2000th, 1999 are kept,
// then the "…" is added.
QString beginning(const QString& text, qsizetype units) {
  if (text.size() <= units) return text;
  // Never split a surrogate pair.
  if (text.at(units - 1).isHighSurrogate()) --units;
  return text.left(units) + QStringLiteral("…");
}

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::set_full_text(const QString& text) {
  shown_part_ = beginning(text, kMeasuredChars);
  setText(text);
  setToolTip(beginning(text, kTooltipChars));
  updateGeometry();
  update();
}

QString ElidedLabel::shown_part() const {
  // Emptying the label through QLabel itself leaves shown_part_ as it was, so the base text
  // decides whether there is anything to show.
  return text().isEmpty() ? QString() : shown_part_;
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return {metrics.horizontalAdvance(shown_part()) + margins.left() + margins.right(),
          metrics.height() + margins.top() + margins.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  // Zero width lets a layout squeeze the label; the height matches sizeHint().
  return {0, QFontMetrics(font()).height() + margins.top() + margins.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown =
      QFontMetrics(font()).elidedText(shown_part(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                        shown, foregroundRole());
}

}  // namespace zorvek::window
