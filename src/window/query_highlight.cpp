#include "window/query_highlight.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <string>
#include <string_view>
#include <vector>

#include "analysis/text.h"
#include "unicode/unicode.h"

namespace zorvek::window {
namespace {

constexpr char32_t kBeginningOfFrame = 0xFDD0;
constexpr char32_t kEndOfFrame = 0xFDD1;

// Characters that QTextCursor::insertText turns into a block break.
bool is_block_break(char32_t c) {
  return c == U'\n' || c == U'\r' || c == QChar::ParagraphSeparator || c == kBeginningOfFrame ||
         c == kEndOfFrame;
}

QTextCharFormat query_format() {
  QTextCharFormat format;
  format.setBackground(QColor(QStringLiteral("gold")));
  format.setForeground(QColor(Qt::black));
  format.setProperty(QTextFormat::UserProperty, QStringLiteral("queryhl"));
  return format;
}

// Where each character of `cps` lands in a QTextDocument filled with it by
// setPlainText/insertText: entry i is the document position of code point i,
// the last entry the position just after the text. The document stores
// characters outside the BMP as two positions and turns CR LF, a lone CR,
// LF and U+2029 into one paragraph break each.
std::vector<int> document_positions(std::u32string_view cps) {
  std::vector<int> positions(cps.size() + 1, 0);
  int pos = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    positions[i] = pos;
    const char32_t c = cps[i];
    if (c == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n') {
      // CR LF is a single break; the LF sits where the CR does.
      positions[++i] = pos;
      pos += 1;
    } else if (is_block_break(c)) {
      pos += 1;
    } else {
      pos += c > 0xFFFF ? 2 : 1;
    }
  }
  positions[cps.size()] = pos;
  return positions;
}

// Whether the document shows code points [begin, end) of `cps` at the
// positions `positions` gives for them.
bool document_shows(const QTextDocument& doc, std::u32string_view cps,
                    const std::vector<int>& positions, std::size_t begin, std::size_t end) {
  if (end > cps.size() || positions.size() != cps.size() + 1) return false;
  if (positions[end] >= doc.characterCount()) return false;
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t c = cps[i];
    const int pos = positions[i];
    if (is_block_break(c)) {
      if (doc.characterAt(pos) != QChar(QChar::ParagraphSeparator)) return false;
      continue;
    }
    const QString expected = QString::fromUcs4(&c, 1);
    for (int unit = 0; unit < expected.size(); ++unit) {
      if (doc.characterAt(pos + unit) != expected.at(unit)) return false;
    }
  }
  return true;
}

}  // namespace

void set_up_query_highlight(QTextEdit* cell, const lookup::ShownCell& shown_cell) {
  if (cell == nullptr || shown_cell.highlights.empty()) return;
  // Offsets from the core count code points of the normalised text, which is
  // the text on show or a beginning of it; they all lie in the shown part.
  const std::string shown = analysis::_normalize_spaces(lookup::shown_part(shown_cell.text));
  const std::vector<analysis::CodePointSpan>& spans = shown_cell.highlights;

  const std::u32string shown_cps = unicode::to_utf32(shown);
  const std::vector<int> positions = document_positions(shown_cps);
  QTextDocument& doc = *cell->document();
  const QTextCharFormat format = query_format();
  // One edit for all marks: the document lays itself out again once, not
  // once per mark, which made a long cell full of the word quadratic.
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  std::size_t marked = 0;
  for (const analysis::CodePointSpan& span : spans) {
    if (marked == kMaxCellMarks) break;
    // A cell filled some other way than expected is left unmarked rather
    // than marked in the wrong place.
    if (span.begin >= span.end || !document_shows(doc, shown_cps, positions, span.begin, span.end))
      continue;
    ++marked;
    cursor.setPosition(positions[span.begin]);
    cursor.setPosition(positions[span.end], QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
}

}  // namespace zorvek::window
