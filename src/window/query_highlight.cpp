#include "window/query_highlight.h"

#include <QTextEdit>

namespace zorvek::window {

void set_up_query_highlight(QTextEdit*, const QString&, const QString&) {}

}  // namespace zorvek::window
