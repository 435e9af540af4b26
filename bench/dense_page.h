// A big, tag-dense page: 60,000 paragraphs (each with a bold word, an entry
// link whose address holds "&amp;", a no-break space and an ellipsis) around
// one inflection table, about 6.9 MB. Shared by the parser benchmark and the
// tool that writes it to a file for the whole-process comparison.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorvek::bench {

inline std::string dense_page(int paragraphs = 60'000) {
  static constexpr std::array<std::string_view, 8> kWords = {
      "žena", "hrad", "píseň", "předseda", "město", "kuře", "stavení", "příčestí"};
  std::string page =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Internetová jazyková "
      "příručka</title></head>\n<body><div class=\"screen\">\n";
  page.reserve(static_cast<std::size_t>(paragraphs) * 120 + 4096);
  const auto paragraph = [&](int i) {
    const std::string_view word = kWords[static_cast<std::size_t>(i) % kWords.size()];
    page += "<p>Heslo <b>";
    page += word;
    page += "</b> viz <a href=\"?id=";
    page += std::to_string(100'000 + i);
    page += "&amp;dotaz=";
    page += word;
    page += "\">záznamu ";
    page += std::to_string(i);
    page += "</a>&nbsp;a dalších&hellip;</p>\n";
  };
  for (int i = 0; i < paragraphs / 2; ++i)
    paragraph(i);
  page +=
      "<table class=\"para\"><tr><td></td><td>jednotné číslo</td><td>množné číslo</td></tr>\n"
      "<tr><td>1. pád</td><td>žena</td><td>ženy</td></tr>\n"
      "<tr><td>2. pád</td><td>ženy</td><td>žen</td></tr>\n"
      "<tr><td>3. pád</td><td>ženě</td><td>ženám</td></tr>\n"
      "<tr><td>4. pád</td><td>ženu</td><td>ženy</td></tr>\n"
      "<tr><td>5. pád</td><td>ženo</td><td>ženy</td></tr>\n"
      "<tr><td>6. pád</td><td>ženě</td><td>ženách</td></tr>\n"
      "<tr><td>7. pád</td><td>ženou</td><td>ženami</td></tr></table>\n";
  for (int i = paragraphs / 2; i < paragraphs; ++i)
    paragraph(i);
  page += "</div></body></html>\n";
  return page;
}

}  // namespace zorvek::bench
