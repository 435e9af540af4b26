/*
 * Cuts page text with shown_part() and then rebuilds it code point by code point, either dropping
 * the bidi controls or putting a word joiner in place of each.
 */
#include "lookup/shown_line.h"

#include "lookup/shown_table.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

std::string shown_line(std::string_view page_text) {
  const std::string cut = shown_part(page_text);
  std::string line;
  line.reserve(cut.size());
  // The loop header has no step because decode_utf8() itself moves pos past the bytes it has read.
  for (std::size_t pos = 0; pos < cut.size();) {
    const char32_t c = unicode::decode_utf8(cut, pos);
    if (!unicode::is_bidi_control(c)) unicode::append_utf8(line, c);
  }
  return line;
}

std::string shown_cell_text(std::string_view text) {
  constexpr char32_t kWordJoiner = 0x2060;
  const std::string cut = shown_part(text);
  std::string shown;
  shown.reserve(cut.size());
  for (std::size_t pos = 0; pos < cut.size();) {
    const char32_t c = unicode::decode_utf8(cut, pos);
    unicode::append_utf8(shown, unicode::is_bidi_control(c) ? kWordJoiner : c);
  }
  return shown;
}

}  // namespace zorvek::lookup
