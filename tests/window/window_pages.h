// Pages that the window tests and benchmarks make on the fly: tables of any
// size, long base forms and pages with many entry links.
#pragma once

#include <string>

namespace zorvek::window::testing {

inline std::string page_of(const std::string& body) {
  return "<!DOCTYPE html><html lang=\"cs\"><head><meta charset=\"utf-8\"></head><body>"
         "<div class=\"screen\">" +
         body + "</div></body></html>";
}

// A declension table of `rows` case rows whose two form cells hold `cell`;
// the hyphenation line gives `base_form`.
inline std::string table_page(int rows, const std::string& cell,
                              const std::string& base_form = "pes") {
  std::string body = "<p class=\"polozky\">dělení: " + base_form + "</p><table>";
  body += "<tr><td></td><td>jednotné číslo</td><td>množné číslo</td></tr>";
  for (int i = 1; i <= rows; ++i) {
    body += "<tr><td>" + std::to_string(i) + ". pád</td><td>" + cell + "</td><td>" + cell +
            "</td></tr>";
  }
  return page_of(body + "</table>");
}

// A page offering `count` homonym entries and no table.
inline std::string choices_page(int count) {
  std::string body = "<p>Výraz <b>pes</b> má v příručce více hesel:</p><div id=\"dalsiz\">";
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    body += "<a href=\"?id=e" + id + "&amp;dotaz=pes\">pes " + id + "</a>\n";
  }
  return page_of(body + "</div>");
}

// `word` followed by a space, `times` times.
inline std::string repeated(const std::string& word, std::size_t times) {
  std::string text;
  text.reserve((word.size() + 1) * times);
  for (std::size_t i = 0; i < times; ++i)
    text += word + " ";
  return text;
}

}  // namespace zorvek::window::testing
