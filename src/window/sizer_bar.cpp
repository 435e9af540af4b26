#include "window/sizer_bar.h"

#include <QEvent>
#include <QWidget>

#include "window/table_grid.h"

namespace zorvek::window {

SizerBar::SizerBar(QWidget* sizer_frame, TableGrid& grid, QObject* parent)
    : QObject(parent), sizer_frame_(sizer_frame), grid_(grid) {}

void SizerBar::build_sizer_bar() {}
void SizerBar::_on_sizer_press(int, int) {}
void SizerBar::_on_sizer_motion(int, int) {}
void SizerBar::_on_sizer_release(int) {}
int SizerBar::_char_px_width() const {
  return 10;
}
int SizerBar::_max_chars_cap() const {
  return 60;
}
bool SizerBar::eventFilter(QObject* watched, QEvent* event) {
  return QObject::eventFilter(watched, event);
}
int SizerBar::grip_column(QObject*) const {
  return -1;
}

}  // namespace zorvek::window
