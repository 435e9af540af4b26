// The shown table as tab-separated text and as an HTML table.
#include "lookup/table_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvek::lookup {
namespace {

using Cells = std::vector<std::vector<std::string>>;

struct Case {
  // Printed with a failed check, which is how a failure in the shared loop is traced back to its
  // row.
  const char* name;
  Cells cells;
  // A row ends in a line feed, the last one too, and an empty last cell keeps the tab before it:
  // {"1. pád", "žena", ""} would read "1. pád\tžena\t\n".
  std::string tsv;
  std::string html;
};

// A control character or Unicode line break inside a cell becomes one space, character by
// character, so "e\r\nf" gets two spaces. Only the HTML escapes markup: a cell's "&amp;" turns
// into "&amp;amp;" there and stays "&amp;" in the tab-separated text.
const Case kCases[] = {
    {"no rows", {}, "", "<table>\n</table>\n"},
    {"rows and empty cells",
     {{"", "jednotné číslo(単数)", "množné číslo(複数)"}, {"1. pád(１格・主格)", "žena", ""}},
     "\tjednotné číslo(単数)\tmnožné číslo(複数)\n1. pád(１格・主格)\tžena\t\n",
     "<table>\n<tr><td></td><td>jednotné číslo(単数)</td><td>množné číslo(複数)</td></tr>\n"
     "<tr><td>1. pád(１格・主格)</td><td>žena</td><td></td></tr>\n</table>\n"},
    {"tabs and line breaks inside a cell",
     {{"a\tb", "c\nd", "e\r\nf"}, {"g\u2028h", "i\u0085j", "k\x01l"}},
     "a b\tc d\te  f\ng h\ti j\tk l\n",
     "<table>\n<tr><td>a b</td><td>c d</td><td>e  f</td></tr>\n"
     "<tr><td>g h</td><td>i j</td><td>k l</td></tr>\n</table>\n"},
    {"markup characters",
     {{"<b>&amp;</b>", "\"quoted\" 'single'"}},
     "<b>&amp;</b>\t\"quoted\" 'single'\n",
     "<table>\n<tr><td>&lt;b&gt;&amp;amp;&lt;/b&gt;</td>"
     "<td>&quot;quoted&quot; &#39;single&#39;</td></tr>\n</table>\n"},
    {"ill-formed UTF-8", {{"a\xFFz"}}, "a\uFFFDz\n", "<table>\n<tr><td>a\uFFFDz</td></tr>\n</table>\n"},
};

TEST(TableExport, TabSeparatedAndHtml) {
  for (const auto& c : kCases) {
    EXPECT_EQ(table_as_tsv(c.cells), c.tsv) << c.name;
    EXPECT_EQ(table_as_html(c.cells), c.html) << c.name;
  }
}

}  // namespace
}  // namespace zorvek::lookup
