#include "lookup/shown_line.h"

#include "lookup/shown_table.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

namespace {

// U+202A to U+202E, U+2066 to U+2069, and the marks U+200E, U+200F, U+061C.
bool is_bidi_control(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}

}  // namespace

std::string shown_line(std::string_view page_text) {
  const std::string cut = shown_part(page_text);
  std::string line;
  line.reserve(cut.size());
  for (std::size_t pos = 0; pos < cut.size();) {
    const char32_t c = unicode::decode_utf8(cut, pos);
    if (!is_bidi_control(c)) unicode::append_utf8(line, c);
  }
  return line;
}

}  // namespace zorvek::lookup
