// Larger or smaller text for this run: every font of the window scaled in
// steps of 10 %, the table drawn again at the new size.
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace zorvek::window {

class TableGrid;

inline constexpr int kZoomDefaultPercent = 100;
inline constexpr int kZoomStepPercent = 10;
inline constexpr int kZoomMinPercent = 50;
inline constexpr int kZoomMaxPercent = 200;

// `percent` moved by `steps` steps of kZoomStepPercent, held within the limits.
int zoom_percent_after(int percent, int steps);

// `font` at `percent` % of `base_point_size`.
QFont scaled_font(QFont font, qreal base_point_size, int percent);

class Zoom : public QObject {
  Q_OBJECT

 public:
  // Scales the fonts set on `root` and the widgets inside it, except in
  // `table_frame`, whose cells get their font from `grid`. The keys are
  // bound with the window's other keys.
  // Tooltips, which Qt draws in one font for the whole application, follow
  // the zoom too, until this zoom is gone.
  Zoom(QWidget* root, QWidget* table_frame, TableGrid& grid, QObject* parent = nullptr);
  ~Zoom() override;

  int percent() const { return percent_; }
  void zoom_in() { set_percent(zoom_percent_after(percent_, 1)); }
  void zoom_out() { set_percent(zoom_percent_after(percent_, -1)); }
  void reset() { set_percent(kZoomDefaultPercent); }
  void set_percent(int percent);

  // A stop of the window's input route, the last: widgets made later (the
  // choice bar's buttons, for one) are scaled when they are first polished.
  // Takes no event.
  bool see_event(QWidget* target, QEvent* event) const;

 signals:
  // After the fonts and the table have changed; sizes that follow from a
  // font (a width in characters, a line's height) are set anew here.
  void zoom_changed(int percent);

 private:
  bool is_scaled_here(QWidget* widget) const;
  void scale(QWidget* widget) const;

  QPointer<QWidget> root_;
  QPointer<QWidget> table_frame_;
  TableGrid& grid_;
  QFont base_cell_font_;
  QFont base_tooltip_font_;
  int percent_ = kZoomDefaultPercent;
};

}  // namespace zorvek::window
