// The column grips: one handle above each column of the table (three for
// the usual table), as wide as the column below it, that widens or narrows
// its own column by dragging.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace zorvek::window {

class TableCell;
class TableGrid;

inline constexpr int kMinColChars = 10;

// The change of a column's width, in characters, for a pointer travel of
// `dx` pixels: three character widths `cw` per character, rounded to the
// nearest whole number with exact halves going to the even neighbour.
int width_change_chars(int dx, int cw);

class SizerBar : public QObject {
  Q_OBJECT

 public:
  // `sizer_frame` stands right above the grid's table area, as wide as it.
  SizerBar(QWidget* sizer_frame, TableGrid& grid, QObject* parent = nullptr);
  ~SizerBar() override;

  // Destroys the grips on show and creates one for each column of the
  // table being drawn (three for the usual table).
  void build_sizer_bar();
  // Puts each grip over its column, as wide as the column with 1 px free on
  // either side, wherever the table stands: scrolled, in a maximized or
  // resized window, at any zoom, and while the table area is empty.
  void place_grips();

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
  // The pixel width of column `col` at its width in characters.
  int column_px(int col) const;

  QWidget* sizer_frame_;
  TableGrid& grid_;
  // A cell never shown, measured for the columns' widths in pixels: a column
  // is as wide as its cells, also while the area holds none.
  std::unique_ptr<TableCell> measure_;
  DragState drag_state_;
  std::vector<QPointer<QWidget>> grips_ = std::vector<QPointer<QWidget>>(3);
};

}  // namespace zorvek::window
