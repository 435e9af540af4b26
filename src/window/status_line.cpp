#include "window/status_line.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace zorvek::window {

namespace {

// One text of each script the line meets: the tallest sets the line's
// height. A line is as tall as the fonts its text is drawn in, whatever the
// glyphs, so one Japanese text stands for all; each more would only load
// glyphs of the Japanese font that nothing shows yet.
constexpr const char16_t* kHeightSamples[] = {
    u"Ag",
    u"ŽÁĚÝŮ ščřžýáíéů gjpqy",
    u"取得中…",
};

}  // namespace

void keep_status_line_still(QLabel* line) {
  if (line == nullptr) return;
  const QString shown = line->text();
  // Measured free of the height kept at the last font size.
  line->setMinimumHeight(0);
  line->setMaximumHeight(QWIDGETSIZE_MAX);
  int height = QFontMetrics(line->font()).height();
  for (const char16_t* sample : kHeightSamples) {
    line->setText(QString::fromUtf16(sample));
    height = std::max(height, line->sizeHint().height());
  }
  line->setText(shown);
  line->setFixedHeight(height);
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void show_status_for(QLabel* line, const QString& text, int ms, const QString& own_prefix) {
  if (line == nullptr) return;
  line->setText(text);
  QTimer::singleShot(ms, line, [line = QPointer<QLabel>(line), own_prefix] {
    if (!line.isNull() && line->text().startsWith(own_prefix)) line->clear();
  });
}

}  // namespace zorvek::window
