#include "cli/table_view.h"

#include <unicode/uchar.h>

#include <algorithm>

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

int text_width(std::u32string_view text) {
  int width = 0;
  for (const char32_t c : text)
    width += display_width(shown_as(c));
  return width;
}

// One cell's text with its spans wrapped in colour codes when asked.
std::string cell_text(std::u32string_view text, const std::vector<analysis::CodePointSpan>& spans,
                      bool colour) {
  std::string out;
  std::size_t next_span = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (colour && next_span < spans.size() && spans[next_span].begin == i) {
      out += kHighlightOn;
    }
    unicode::append_utf8(out, shown_as(text[i]));
    if (colour && next_span < spans.size() && spans[next_span].end == i + 1) {
      out += kHighlightOff;
      ++next_span;
    }
  }
  return out;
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

std::string render_table_text(const lookup::ShownRows& table, bool colour) {
  std::vector<std::vector<std::u32string>> texts;
  std::vector<int> column_widths;
  for (const auto& row : table) {
    if (row.size() > column_widths.size()) column_widths.resize(row.size(), 0);
    auto& text_row = texts.emplace_back();
    for (std::size_t j = 0; j < row.size(); ++j) {
      text_row.push_back(unicode::to_utf32(row[j].text));
      column_widths[j] =
          std::max(column_widths[j], std::min(text_width(text_row.back()), kMaxAlignedWidth));
    }
  }

  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string line;
    for (std::size_t j = 0; j < texts[i].size(); ++j) {
      if (j > 0) line += "  ";
      line += cell_text(texts[i][j], table[i][j].highlights, colour);
      const int width = text_width(texts[i][j]);
      if (j + 1 < texts[i].size() && width < column_widths[j])
        line.append(static_cast<std::size_t>(column_widths[j] - width), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace zorvek::cli
