#include "window/word_selection.h"

#include <QColor>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <string_view>

#include "lookup/shown_table.h"

#include "unicode/unicode.h"
#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

const QString kSelectStyle = QStringLiteral("selecthl");

// A word is a run of letters, decimal digits and connector punctuation; any
// other character stands alone.
bool is_selection_word_char(char32_t c) {
  return unicode::is_letter(c) || unicode::is_decimal_digit(c) ||
         unicode::is_connector_punctuation(c);
}

bool is_select_mark(const QTextEdit::ExtraSelection& selection) {
  return selection.format.property(QTextFormat::UserProperty).toString() == kSelectStyle;
}

// The code point of `text` that starts at or contains UTF-16 index `at`.
char32_t code_point_at(const QString& text, int at) {
  const QChar unit = text.at(at);
  if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
    return QChar::surrogateToUcs4(unit, text.at(at + 1));
  return unit.unicode();
}

// UTF-16 index of the code point before the one starting at `at`.
int previous_start(const QString& text, int at) {
  if (at >= 2 && text.at(at - 1).isLowSurrogate() && text.at(at - 2).isHighSurrogate())
    return at - 2;
  return at - 1;
}

int next_start(const QString& text, int at) {
  return at + (code_point_at(text, at) > 0xFFFF ? 2 : 1);
}

struct Range {
  int begin = 0;
  int end = 0;
};

// The word of `text` (one block's text) around UTF-16 index `at`.
Range word_around(const QString& text, int at) {
  if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate()) --at;
  Range word{at, next_start(text, at)};
  if (!is_selection_word_char(code_point_at(text, at))) return word;
  while (word.begin > 0) {
    const int before = previous_start(text, word.begin);
    if (!is_selection_word_char(code_point_at(text, before))) break;
    word.begin = before;
  }
  while (word.end < text.size() && is_selection_word_char(code_point_at(text, word.end)))
    word.end = next_start(text, word.end);
  return word;
}

// The document position of the character under `viewport_pos`. The cursor
// Qt reports is the boundary nearest the pointer, which lies after the
// character when the pointer is on its right half.
int character_under(QTextEdit* cell, const QPoint& viewport_pos) {
  const QTextCursor boundary = cell->cursorForPosition(viewport_pos);
  const int pos = boundary.position();
  if (pos == 0) return 0;
  QTextCursor before(cell->document());
  before.setPosition(pos - 1);
  const QRect here = cell->cursorRect(boundary);
  const QRect there = cell->cursorRect(before);
  const bool same_line = here.top() == there.top();
  return same_line && viewport_pos.x() < here.left() ? pos - 1 : pos;
}

// The word characters that `text` starts with.
std::string_view leading_word(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end;
    if (!is_selection_word_char(unicode::decode_utf8(text, next))) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace

WordSelection::WordSelection(TableGrid& grid, QObject* parent) : QObject(parent), grid_(grid) {}

void WordSelection::attach(QTextEdit* cell) {
  if (cell == nullptr) return;
  std::erase_if(cells_, [](const QPointer<QTextEdit>& c) { return c.isNull(); });
  cells_.emplace_back(cell);
  cell->viewport()->installEventFilter(this);
}

QTextEdit* WordSelection::attached_cell(const QObject* viewport) const {
  for (const QPointer<QTextEdit>& cell : cells_) {
    if (!cell.isNull() && cell->viewport() == viewport) return cell;
  }
  return nullptr;
}

bool WordSelection::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  QTextEdit* cell = attached_cell(watched);
  if (cell == nullptr || mouse->button() != Qt::LeftButton)
    return QObject::eventFilter(watched, event);
  select_word_at(cell, mouse->position().toPoint());
  // Qt's own double-click would select a word by its own rule; ours wins.
  return true;
}

void WordSelection::clear_marks() {
  for (const QPointer<QTextEdit>& cell : cells_) {
    if (cell.isNull()) continue;
    QList<QTextEdit::ExtraSelection> kept = cell->extraSelections();
    kept.removeIf(is_select_mark);
    cell->setExtraSelections(kept);
  }
}

QString WordSelection::marked_word() const {
  // What is spoken is what is copied: the picked word, whole where the cut
  // mark cuts it, for as long as its mark is on show.
  for (const QPointer<QTextEdit>& cell : cells_) {
    if (cell.isNull()) continue;
    if (std::ranges::any_of(cell->extraSelections(), is_select_mark)) return current_selection_;
  }
  return {};
}

void WordSelection::select_word_at(QTextEdit* cell, const QPoint& viewport_pos) {
  if (cell == nullptr) return;
  QTextDocument* doc = cell->document();
  const int at = character_under(cell, viewport_pos);
  // A cut cell's last character is the cut mark: zorvek's own, no text of
  // the page, and no word to pick.
  const std::string_view cut_off = cut_off_text(cell);
  const int cut_mark = cut_off.empty() ? -1 : doc->characterCount() - 2;
  clear_marks();
  if (at == cut_mark) {
    current_selection_.clear();
    return;
  }
  const QTextBlock block = doc->findBlock(at);
  const QString text = block.text();
  const int offset = at - block.position();
  // Past the block's text lies its break, a word by itself.
  Range word{at, at + 1};
  if (offset >= 0 && offset < text.size()) {
    const Range in_block = word_around(text, offset);
    word = {block.position() + in_block.begin, block.position() + in_block.end};
  }
  const int last = doc->characterCount() - 1;
  word.begin = std::clamp(word.begin, 0, last);
  word.end = std::clamp(word.end, word.begin, last);

  QTextCursor range(doc);
  range.setPosition(word.begin);
  range.setPosition(word.end, QTextCursor::KeepAnchor);
  const QString shown_part = range.selectedText();
  // A word that runs into the cut goes on beyond it: the copy and the
  // speech take the whole word, and the mark takes in the cut mark, which
  // stands for the rest of it.
  QString rest;
  if (word.end == cut_mark && !shown_part.isEmpty() &&
      is_selection_word_char(code_point_at(
          shown_part, previous_start(shown_part, static_cast<int>(shown_part.size())))))
    rest = to_qstring(leading_word(cut_off));
  if (!rest.isEmpty()) range.setPosition(cut_mark + 1, QTextCursor::KeepAnchor);

  QTextEdit::ExtraSelection mark;
  mark.cursor = range;
  mark.format.setBackground(QColor(QStringLiteral("lightblue")));
  mark.format.setForeground(QColor(Qt::black));
  mark.format.setProperty(QTextFormat::UserProperty, kSelectStyle);
  QList<QTextEdit::ExtraSelection> selections = cell->extraSelections();
  selections.append(mark);
  cell->setExtraSelections(selections);
  current_selection_ = trimmed_text(shown_part + rest);
}

std::string_view WordSelection::cut_off_text(const QTextEdit* cell) const {
  const std::string* full_text = full_text_of(cell);
  return full_text != nullptr ? lookup::cut_off_part(*full_text) : std::string_view();
}

const std::string* WordSelection::full_text_of(const QTextEdit* cell) const {
  const std::vector<QTextEdit*>& cells = grid_.cell_widgets();
  const auto found = std::find(cells.begin(), cells.end(), cell);
  if (found == cells.end()) return nullptr;
  const lookup::ShownCell* shown =
      grid_.shown_cell(static_cast<std::size_t>(found - cells.begin()));
  return shown != nullptr ? &shown->text : nullptr;
}

}  // namespace zorvek::window
