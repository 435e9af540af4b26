/*
 * Writes a grid of cell texts as tab-separated lines or as an HTML table. Both forms pass each
 * cell through one_line() first, and the HTML form then escapes the result.
 */
#include "lookup/table_export.h"

#include <string_view>

#include "unicode/unicode.h"

namespace zorvek::lookup {

namespace {

// Characters that would break a row or a field apart, or that nothing shows.
bool is_separator_or_control(char32_t c) {
  // U+2028 and U+2029 are separators, not controls, in Unicode's categories, so they are tested by
  // value.
  return unicode::is_control(c) || c == 0x2028 || c == 0x2029;
}

// `cell` on one line, well-formed; each character replaced by one.
std::string one_line(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t pos = 0; pos < cell.size();) {
    const char32_t c = unicode::decode_utf8(cell, pos);
    unicode::append_utf8(out, is_separator_or_control(c) ? U' ' : c);
  }
  return out;
}

void append_escaped(std::string& out, std::string_view text) {
  // Going byte by byte is sound for UTF-8, where no byte of a multi-byte sequence equals an ASCII
  // character. Only the input is scanned, so the "&" of an added reference is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::string table_as_tsv(const std::vector<std::vector<std::string>>& cells) {
  std::string out;
  for (const auto& row : cells) {
    for (std::size_t j = 0; j < row.size(); ++j) {
      // The tab goes before every cell but the first, so a row of three cells has two tabs and an
      // empty row is a bare line break.
      if (j > 0) out += '\t';
      out += one_line(row[j]);
    }
    out += '\n';
  }
  return out;
}

std::string table_as_html(const std::vector<std::vector<std::string>>& cells) {
  std::string out = "<table>\n";
  for (const auto& row : cells) {
    out += "<tr>";
    for (const auto& cell : row) {
      out += "<td>";
      append_escaped(out, one_line(cell));
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  return out;
}

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

}  // namespace zorvek::lookup
