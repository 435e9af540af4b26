#include "window/message_box.h"

#include <QLabel>

#include "window/fonts.h"

namespace zorvek::window {

namespace {

// macOS shows no title on a message box, as Apple's guidelines ask: there
// the title becomes the box's main text and the text its informative text,
// in smaller type below it.
#ifdef __APPLE__
constexpr bool kTitleInsideBox = true;
#else
constexpr bool kTitleInsideBox = false;
#endif

}  // namespace

void show_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  if (kTitleInsideBox) {
    box.setText(title);
    box.setInformativeText(text);
    // The box's text format does not reach its informative label, which
    // would read markup in the text.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
      label->setTextFormat(Qt::PlainText);
  }
  box.setFont(make_font(kMessageBoxFont));
  box.exec();
}

}  // namespace zorvek::window
