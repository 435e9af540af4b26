// The column grips: one equal handle per column above the table (three for
// the usual table) that widens or narrows its own column by dragging.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QEvent;
class QWidget;

namespace zorvek::window {

class TableGrid;

inline constexpr int kMinColChars = 10;

// The change of a column's width, in characters, for a pointer travel of
// `dx` pixels: three character widths `cw` per character, rounded to the
// nearest whole number with exact halves going to the even neighbour.
int width_change_chars(int dx, int cw);

class SizerBar : public QObject {
  Q_OBJECT

 public:
  SizerBar(QWidget* sizer_frame, TableGrid& grid, QObject* parent = nullptr);

  // Destroys the grips on show and creates one for each column of the
  // table being drawn (three for the usual table).
  void build_sizer_bar();

  struct DragState {
    bool active = false;
    int col = -1;
    int start_x = 0;
    int start_width = 0;
  };
  const DragState& drag_state() const { return drag_state_; }

  // `global_x` is the pointer's x on the screen.
  void _on_sizer_press(int col, int global_x);
  void _on_sizer_motion(int col, int global_x);
  void _on_sizer_release(int col);

  // Width of "M" in the cell font, in pixels.
  int _char_px_width() const;
  // Widest column in characters: the longest glossed term plus a margin.
  int _max_chars_cap() const;

  // The grips on show, left to right (null before the first build).
  const std::vector<QPointer<QWidget>>& grips() const { return grips_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int grip_column(const QObject* watched) const;

  QWidget* sizer_frame_;
  TableGrid& grid_;
  DragState drag_state_;
  std::vector<QPointer<QWidget>> grips_ = std::vector<QPointer<QWidget>>(3);
};

}  // namespace zorvek::window
