#include "cli/table_view.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/terminal_text.h"
#include "unicode/unicode.h"

namespace zorvek::cli {

namespace {

constexpr std::string_view kHighlightOn = "\x1b[1;38;5;220m";

// The widest a column is padded to. A handbook cell is a few words; a cell
// that holds a whole page (a layout table's content cell) is not aligned
// beyond this, or every row of the table would be padded to the page's
// width and the output would grow with rows × page.
constexpr int kMaxAlignedWidth = 200;
constexpr std::string_view kHighlightOff = "\x1b[0m";

// A character that would move the cursor or break the line is shown as a
// space, one that would reorder or hide text as U+FFFD; one character for
// one, so highlight offsets stay valid.
char32_t shown_as(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) return U' ';
  if (reorders_or_hides(c)) return unicode::kReplacementCharacter;
  return c;
}

// The display width of `text`, counted up to `limit`: a column is never
// aligned beyond kMaxAlignedWidth, so a page-sized cell is not measured
// whole.
int text_width(std::string_view text, int limit) {
  int width = 0;
  for (std::size_t pos = 0; pos < text.size() && width < limit;)
    width += display_width(shown_as(unicode::decode_utf8(text, pos)));
  return std::min(width, limit);
}

// Writes one line to `out` as it is made, without the spaces that end it:
// spaces are held back until something else follows them. A cell as big as
// the page then goes out without a line's copy of it.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter() { flush(); }

  void spaces(std::size_t count) { held_spaces_ += count; }
  void put(char32_t c) {
    if (c == U' ') {
      ++held_spaces_;
      return;
    }
    release_spaces();
    unicode::append_utf8(buffer_, c);
    if (buffer_.size() >= kFlushBytes) flush();
  }
  void put(std::string_view text) {
    release_spaces();
    buffer_ += text;
  }
  void end_line() {
    held_spaces_ = 0;
    buffer_ += '\n';
    flush();
  }

 private:
  static constexpr std::size_t kFlushBytes = 64 * 1024;
  void release_spaces() {
    buffer_.append(held_spaces_, ' ');
    held_spaces_ = 0;
  }
  void flush() {
    out_ << buffer_;
    buffer_.clear();
  }

  std::ostream& out_;
  std::string buffer_;
  std::size_t held_spaces_ = 0;
};

// Writes one cell's text, its spans wrapped in colour codes when asked.
void write_cell(LineWriter& line, std::string_view text,
                const std::vector<analysis::CodePointSpan>& spans, bool colour) {
  std::size_t next_span = 0;
  std::size_t i = 0;
  for (std::size_t pos = 0; pos < text.size(); ++i) {
    if (colour && next_span < spans.size() && spans[next_span].begin == i) line.put(kHighlightOn);
    line.put(shown_as(unicode::decode_utf8(text, pos)));
    if (colour && next_span < spans.size() && spans[next_span].end == i + 1) {
      line.put(kHighlightOff);
      ++next_span;
    }
  }
}

}  // namespace

int display_width(char32_t c) {
  const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
  if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK) return 0;
  if (category == U_FORMAT_CHAR && c != 0x00AD) return 0;  // a soft hyphen shows as a hyphen
  const auto east_asian = static_cast<UEastAsianWidth>(
      u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH));
  return east_asian == U_EA_WIDE || east_asian == U_EA_FULLWIDTH ? 2 : 1;
}

void write_table_text(const lookup::ShownRows& table, bool colour, std::ostream& out) {
  std::vector<int> column_widths;
  for (const auto& row : table) {
    if (row.size() > column_widths.size()) column_widths.resize(row.size(), 0);
    for (std::size_t j = 0; j < row.size(); ++j)
      column_widths[j] = std::max(column_widths[j], text_width(row[j].text, kMaxAlignedWidth));
  }

  for (const auto& row : table) {
    LineWriter line(out);
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (j > 0) line.spaces(2);
      write_cell(line, row[j].text, row[j].highlights, colour);
      const int width = text_width(row[j].text, column_widths[j]);
      if (j + 1 < row.size() && width < column_widths[j])
        line.spaces(static_cast<std::size_t>(column_widths[j] - width));
    }
    line.end_line();
  }
}

std::string render_table_text(const lookup::ShownRows& table, bool colour) {
  std::ostringstream out;
  write_table_text(table, colour, out);
  return std::move(out).str();
}

}  // namespace zorvek::cli
