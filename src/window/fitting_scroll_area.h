// A scroll area that asks for the whole size of its contents, so that the
// window can grow to show them; the window bounds itself by the screen, and
// what does not fit then scrolls.
#pragma once

#include <QScrollArea>

namespace zorvek::window {

class FittingScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  // `scroll_vertically` false: only a horizontal bar, and the area is always
  // as tall as its contents plus that bar when it is needed.
  explicit FittingScrollArea(QWidget* contents, bool scroll_vertically, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSize contents_hint() const;
  // The height of a horizontal-only area: contents plus a bar when the
  // contents are wider than the area.
  int fitted_height() const;
  void refit_height();

  bool scroll_vertically_;
};

}  // namespace zorvek::window
