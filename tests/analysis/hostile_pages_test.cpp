// Pages built to make the analysis slow: cells, rows, tables, links and
// divisions that never close, so that each holds all that follows it. Each
// page here is large enough that reading every table's rows and cells the
// plain way would take many seconds and gigabytes; the analysis must still
// give its answer, and a sound table on the same page must still win.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "html/document.h"
#include "support/cancel_timing.h"

namespace zorvek::analysis {
namespace {

std::string repeated(std::string_view unit, int times) {
  std::string out;
  out.reserve(unit.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i)
    out += unit;
  return out;
}

// A small inflection table that wins wherever it stands on its own.
const std::string kSoundTable =
    "<table><tr><td></td><td>jednotné číslo</td></tr><tr><td>1. pád</td><td>pes</td></tr>"
    "<tr><td>2. pád</td><td>psa</td></tr></table>";
const TableRows kSoundRows{{"", "jednotné číslo"}, {"1. pád", "pes"}, {"2. pád", "psa"}};

struct HostileCase {
  const char* name;
  std::string html;
  std::optional<TableRows> chosen;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

// How a page's text is stored (read where it lies, or copied because the
// page holds a CR or an ill-formed byte) must not decide which table is
// shown. Here a layout table holds the sound table and 400 KB of U+0001,
// whose escapes make it costly, beside a page of that size.
TEST(HostileTablesStorage, OneCarriageReturnChangesNothing) {
  const std::string filler(400'000, '\x01');
  const std::string page =
      "<html><body>\n<table><tr><td>1. pád</td><td>jednotné číslo</td></tr>"
      "<tr><td>2. pád</td><td>množné číslo</td></tr><tr><td>3. pád</td><td>" +
      kSoundTable + "<p>" + filler + "</p></td></tr></table>\n</body></html>";
  std::string with_cr = page;
  with_cr.insert(with_cr.find('\n'), "\r");
  std::string shared_copy = page;
  const auto chosen = [](html::Document doc) { return choose_table(doc); };
  const std::optional<TableRows> lf = chosen(html::parse(html::share_text(std::move(shared_copy))));
  ASSERT_TRUE(lf.has_value());
  EXPECT_EQ(chosen(html::parse(html::share_text(std::move(with_cr)))), lf);
  EXPECT_EQ(chosen(html::parse(page)), lf);
}

class HostileTables : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileTables, ChoiceStaysSound) {
  EXPECT_EQ(choose_table(html::parse(GetParam().html)), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileTables,
    testing::Values(
        // 40 000 cells each holding all later ones: 800 million cell entries
        // and text bytes. It would be accepted (two tokens, three rows), and
        // would win the tie, so only its size keeps it out.
        HostileCase{"unclosed_cells_then_sound_table",
                    "<table><tr><td>1. pád<td>jednotné číslo</tr><tr><td>a</tr><tr>" +
                        repeated("<td>ab", 40'000) + "</table>" + kSoundTable,
                    kSoundRows},
        // Every cell holds two tokens; the table's score is huge but so is
        // its size.
        HostileCase{"unclosed_cells_full_of_tokens",
                    kSoundTable + "<table><tr><td>a</tr><tr><td>b</tr><tr>" +
                        repeated("<td>1. pád 2. pád ", 15'000) + "</table>",
                    kSoundRows},
        // Row i holds the cells of all later rows.
        HostileCase{
            "unclosed_rows",
            "<table>" + repeated("<tr><td>1. pád 2. pád", 30'000) + "</table>" + kSoundTable,
            kSoundRows},
        // Rows that hold many other elements but no cell.
        HostileCase{"unclosed_rows_without_cells",
                    "<table>" + repeated("<tr><span>x", 40'000) + "</table>" + kSoundTable,
                    kSoundRows},
        // 20 000 nested tables, each with a row and a cell holding the rest.
        HostileCase{"unclosed_tables_after_sound_table",
                    kSoundTable + repeated("<table><tr><td>a", 20'000), kSoundRows},
        // A deep chain of elements above many cells.
        HostileCase{"cells_deep_below_a_row",
                    kSoundTable + "<table><tr>" + repeated("<span>", 100'000) +
                        repeated("<td>1. pád", 5'000),
                    kSoundRows}),
    [](const auto& info) { return std::string(info.param.name); });

// A layout table around a whole large page of content stays far within the
// limit: it holds the inflection table and is chosen, as on the handbook.
TEST(HostileTables, LargeLayoutTableIsStillChosen) {
  std::string page = "<table id=\"layout\"><tr><td>" + kSoundTable;
  const std::string block =
      "<p>V <b>2. pádě</b> jednotného čísla mají podstatná jména koncovku <i>-u</i>.</p>"
      "<table><tr><td>tvar</td><td>příklad</td></tr><tr><td>potoka</td><td>Šli jsme podél "
      "potoka až k mlýnu.</td></tr></table>\n";
  while (page.size() < 400 * 1024)
    page += block;
  page += "</td></tr></table>";
  const std::optional<TableRows> rows = choose_table(html::parse(page));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->at(1), (std::vector<std::string>{"", "jednotné číslo"}));
  EXPECT_GT(rows->front().front().size(), 200u * 1024);  // the layout cell's text
}

struct HostileLinksCase {
  const char* name;
  std::string html;
  std::vector<HomonymItem> homonyms;
};

void PrintTo(const HostileLinksCase& c, std::ostream* os) {
  *os << c.name;
}

class HostileLinks : public testing::TestWithParam<HostileLinksCase> {};

TEST_P(HostileLinks, EntriesStaySound) {
  EXPECT_EQ(extract_homonyms(html::parse(GetParam().html)), GetParam().homonyms);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileLinks,
    testing::Values(
        // 20 000 nested divisions, each a scope holding all later links.
        HostileLinksCase{"unclosed_screen_divisions",
                         repeated("<div class=\"screen\"><a href=\"?id=7\">pes</a>", 20'000),
                         {{"pes", "7", ""}}},
        HostileLinksCase{"unclosed_screens_around_the_entry_list",
                         repeated("<div class=\"screen\">", 20'000) +
                             "<div id=\"dalsiz\"><a href=\"?id=2\">b</a></div>"
                             "<a href=\"?id=1\">a</a>",
                         {{"b", "2", ""}, {"a", "1", ""}}},
        // 20 000 links each holding the text of all later ones: 200 MB of
        // link text. Read as a page without entries.
        HostileLinksCase{"unclosed_links", repeated("<a href=\"?id=1\">x", 20'000), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The analysis of a big hostile page ends soon after its stop flag is
// raised, with no answer, and gives its answer when the flag stays down.
TEST(HostileTables, ARaisedStopFlagEndsTheAnalysis) {
  using namespace std::chrono_literals;
  const html::Document doc =
      html::parse(repeated("<table><tr><td>1. pád<td>2. pád<a href=\"?id=1\">x", 320'000));
  const std::atomic<bool> raised{true};
  EXPECT_EQ(choose_table(doc, html::StopFlag(&raised)), std::nullopt);
  EXPECT_TRUE(extract_homonyms(doc, html::StopFlag(&raised)).empty());

  std::atomic<bool> stop{false};
  std::optional<TableRows> chosen;
  const test_support::CancelTiming timing = test_support::cancel_after(
      5ms, [&] { chosen = choose_table(doc, html::StopFlag(&stop)); }, [&] { stop = true; });
  ASSERT_FALSE(timing.finished_before_cancel);
  EXPECT_LT(timing.cpu_after_cancel, test_support::kCpuAfterCancelBound);
  EXPECT_EQ(chosen, std::nullopt);

  const std::atomic<bool> lowered{false};
  EXPECT_NE(choose_table(doc, html::StopFlag(&lowered)), std::nullopt);
}

}  // namespace
}  // namespace zorvek::analysis
