// Modal message boxes with plain-text titles and texts.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zorvek::window {

// Shows a modal box with an OK button and waits until it is dismissed. The
// text is never read as markup, since it may carry text from a page or from
// the network layer.
void show_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text);

}  // namespace zorvek::window
