#include "window/clipboard_watch.h"

#include <QLineEdit>
#include <QPushButton>

namespace zorvek::window {

ClipboardWatch::ClipboardWatch(QPushButton* btn_clipboard, QLineEdit* entry, QObject* parent)
    : QObject(parent), btn_clipboard_(btn_clipboard), entry_(entry) {}

void ClipboardWatch::toggle_clipboard() {}
void ClipboardWatch::check_clipboard() {}

}  // namespace zorvek::window
