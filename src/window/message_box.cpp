#include "window/message_box.h"

#include "window/fonts.h"

namespace zorvek::window {

void show_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setFont(make_font(kMessageBoxFont));
  box.exec();
}

}  // namespace zorvek::window
