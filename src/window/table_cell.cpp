#include "window/table_cell.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <utility>

namespace zorvek::window {

TableCell::TableCell(const QFont& font, QWidget* parent) : QTextEdit(parent) {
  setFont(font);
  document()->setDefaultFont(font);
  // Marks are set once per table; an undo history would only cost memory.
  document()->setUndoRedoEnabled(false);
  // A 1 px line on every side, grey so that it shows on any background:
  // side by side, two cells make the double line of a ridge.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  // Black on white whatever the system palette (a dark theme included), so
  // that the gold and light-blue marks always carry readable text.
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::WindowText, QColor(QStringLiteral("gray")));
  setPalette(colours);
  // No context menu: its "Select All" and "Copy" would bypass the word
  // selection.
  setContextMenuPolicy(Qt::NoContextMenu);
  // Thirty Tab stops that show no focus would help nobody: a cell keeps the
  // focus a click gives it but stays out of the Tab chain.
  setFocusPolicy(Qt::ClickFocus);
  // Wrap at word boundaries; a word longer than the line is broken anywhere.
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The viewport is then exactly the cell minus its frame, which the width
  // and height computations rely on.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAcceptRichText(false);
  // Fixed width; the height can grow to the grid row's height.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

int width_for_chars(const QTextEdit& text_view, int chars) {
  const QTextDocument& document = *text_view.document();
  const qreal zero = QFontMetricsF(document.defaultFont()).horizontalAdvance(QLatin1Char('0'));
  const qreal margins = 2 * document.documentMargin();
  return static_cast<int>(std::ceil(zero * chars + margins)) + 2 * text_view.frameWidth();
}

void TableCell::set_width_chars(int chars) {
  setFixedWidth(width_for_chars(*this, chars));
  // A hidden widget gets its resize event only when shown; lay the document
  // out at the new width now so that it can be measured at once.
  lay_out_document();
  updateGeometry();
}

qreal TableCell::text_width() const {
  return width() - 2 * frameWidth();
}

void TableCell::lay_out_document() {
  // Setting the width lays the whole document out again, even at the width
  // it has: a long cell would be laid out once per measure.
  if (document()->textWidth() == text_width()) return;
  document()->setTextWidth(text_width());
}

int TableCell::count_display_lines() {
  lay_out_document();
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  int lines = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);  // lays the block out when it is not yet
    const QTextLayout* text_layout = block.layout();
    if (text_layout == nullptr || text_layout->lineCount() == 0) return 0;
    lines += text_layout->lineCount();
  }
  return lines;
}

void TableCell::set_height_lines(int lines) {
  lay_out_document();
  const qreal margin = document()->documentMargin();
  const qreal line_spacing = QFontMetricsF(document()->defaultFont()).lineSpacing();
  int seen = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* text_layout = block.layout();
    for (int i = 0; i < text_layout->lineCount(); ++i) {
      if (seen == lines) {
        // The cell ends where line `lines + 1` starts.
        const qreal top = text_layout->position().y() + text_layout->lineAt(i).y();
        set_height_px(static_cast<int>(std::ceil(top + margin)));
        height_lines_ = lines;
        return;
      }
      ++seen;
    }
  }
  const qreal document_height = document()->documentLayout()->documentSize().height();
  set_height_px(static_cast<int>(std::ceil(document_height + (lines - seen) * line_spacing)));
  height_lines_ = lines;
}

void TableCell::set_estimated_height_lines(int lines) {
  const qreal line_spacing = QFontMetricsF(document()->defaultFont()).lineSpacing();
  const qreal margins = 2 * document()->documentMargin();
  set_height_px(static_cast<int>(std::ceil(margins + lines * line_spacing)));
  height_lines_ = lines;
}

void TableCell::set_height_px(int content_height) {
  height_px_ = content_height + 2 * frameWidth();
  setMinimumHeight(height_px_);
  updateGeometry();
}

void TableCell::make_view_only() {
  setReadOnly(true);
  // Qt's own selection (drag, Shift+arrows, Ctrl+A) is off: the double-click
  // mark is the only selection, so the copy shortcut copies what is marked.
  setTextInteractionFlags(Qt::NoTextInteraction);
}

void TableCell::set_tooltip_maker(std::function<QString()> make) {
  make_tooltip_ = std::move(make);
}

void TableCell::make_tooltip_if_asked(const QEvent& event) {
  if (event.type() != QEvent::ToolTip || !make_tooltip_) return;
  setToolTip(make_tooltip_());
  make_tooltip_ = nullptr;
}

// The pointer's question reaches the viewport first and, unanswered there,
// the cell itself: either may be the first to ask for the tooltip.
bool TableCell::event(QEvent* event) {
  make_tooltip_if_asked(*event);
  return QTextEdit::event(event);
}

bool TableCell::viewportEvent(QEvent* event) {
  make_tooltip_if_asked(*event);
  return QTextEdit::viewportEvent(event);
}

void TableCell::keyPressEvent(QKeyEvent* event) {
  // Keys belong to the window (Return, the copy shortcut): a cell acts on
  // none, not even the select-all shortcut that a read-only view keeps.
  event->ignore();
}

QSize TableCell::sizeHint() const {
  return {minimumWidth(), height_px_};
}

QSize TableCell::minimumSizeHint() const {
  return sizeHint();
}

}  // namespace zorvek::window
