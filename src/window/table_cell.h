// One cell of the table grid: a read-only multi-line text view whose width is
// a number of characters of the cell font and whose height is a number of
// display lines, both fixed by the grid.
#pragma once

#include <QSize>
#include <QString>
#include <QTextEdit>

#include <functional>

namespace zorvek::window {

// The pixel width in which `text_view` shows `chars` characters ("0") of its
// document's font on one line: fractional advances summed and rounded up, plus
// the document's margins and the frame.
int width_for_chars(const QTextEdit& text_view, int chars);

class TableCell final : public QTextEdit {
  Q_OBJECT

 public:
  TableCell(const QFont& font, QWidget* parent);

  void set_width_chars(int chars);

  // Number of display lines of the text at the cell's present width, counted
  // from the document's real layout; 0 when the layout cannot be measured.
  int count_display_lines();
  // Sets the height to the first `lines` display lines of the text as laid
  // out (lines holding Japanese are taller than Latin-only ones); lines
  // beyond the text's own are one line spacing of the cell font each.
  void set_height_lines(int lines);
  // The same height estimated from the font alone, for a text whose layout
  // could not be measured.
  void set_estimated_height_lines(int lines);

  int height_lines() const { return height_lines_; }

  // Read-only, with no text selection of Qt's own by mouse or keyboard.
  void make_view_only();

  // The cell's tooltip is made by `make` when it is first asked for (the
  // pointer rests on the cell), not now: laying out a long Japanese note
  // loads every glyph it holds, for a tooltip most cells never show.
  void set_tooltip_maker(std::function<QString()> make);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  qreal text_width() const;
  void lay_out_document();
  void set_height_px(int content_height);
  void make_tooltip_if_asked(const QEvent& event);

  int height_lines_ = 0;
  int height_px_ = 0;
  std::function<QString()> make_tooltip_;
};

}  // namespace zorvek::window
