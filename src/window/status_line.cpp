#include "window/status_line.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace zorvek::window {

void show_status_for(QLabel* line, const QString& text, int ms, const QString& own_prefix) {
  if (line == nullptr) return;
  line->setText(text);
  QTimer::singleShot(ms, line, [line = QPointer<QLabel>(line), own_prefix] {
    if (!line.isNull() && line->text().startsWith(own_prefix)) line->clear();
  });
}

}  // namespace zorvek::window
