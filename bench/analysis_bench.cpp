// Page analysis and cell glossing speed.
//
// BM_AnalysePage: the whole analysis of a realistic handbook page of about
// 200 KB (parse, judge and score every table, base form, homonym entries);
// the target is 3 ms. BM_AnalyseHostilePage: the same over 200 KB pages of
// cells, rows or tables that never close, each holding all that follows it
// (the rows of such a table, written out, would fill gigabytes); it must stay
// in proportion to the page. BM_GlossVerbTable: convert_cz_terms(_normalize_spaces)
// over the 30 cells of a full verb table; the target is 100 µs in all.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "analysis/analysis.h"
#include "analysis/text.h"
#include "html/document.h"

namespace {

using namespace zorvek;

std::string read_page(const std::string& name) {
  std::ifstream in(std::string(ZORVEK_TEST_DATA) + "/pages/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// One block of the explanatory part of a handbook page: prose with links,
// and a table of examples that mentions grammar terms without being an
// inflection table.
void append_article_block(std::string& page, int n) {
  const std::string k = std::to_string(n);
  page += "<h3>Poznámka " + k + "</h3>\n<p class=\"vyklad\">V <b>2. pádě</b> jednotného čísla ";
  page += "mají podstatná jména rodu mužského neživotného koncovku <i>-u</i> nebo <i>-a</i>; ";
  page += "srov. <a href=\"?slovo=hrad\">hrad</a>, <a href=\"?slovo=les\">les</a>, ";
  page += "<a href=\"?id=" + k + "_1&amp;dotaz=potok\">potok<sup>" + k + "</sup></a>. ";
  page += "Kolísání se týká zejména slov přejatých a vlastních jmen&nbsp;(viz&nbsp;§&nbsp;";
  page += k + ").</p>\n<table class=\"priklady\">\n";
  page += "<tr><th>tvar</th><th>příklad</th><th>poznámka</th></tr>\n";
  for (int row = 0; row < 10; ++row) {
    page += "<tr><td>potoka</td><td>Šli jsme podél potoka až k mlýnu číslo " + std::to_string(row) +
            ".</td><td>běžné v&nbsp;psaném i mluveném projevu</td></tr>\n";
  }
  page += "</table>\n";
}

// About 200 KB: menu, search form, a layout table around the content, the
// inflection table, many article blocks, an entry list and a footer.
std::string realistic_page() {
  const std::string noun = read_page("noun_potok.html");
  const std::string table =
      noun.substr(noun.find("<p class=\"polozky\">"),
                  noun.find("</table>") + 8 - noun.find("<p class=\"polozky\">"));
  std::string page = noun.substr(0, noun.find("<div id=\"obsah\">"));
  page += "<div id=\"menu\"><ul>\n";
  for (int i = 0; i < 150; ++i) {
    page += "<li><a href=\"?id=" + std::to_string(100 + i) + "\">Kapitola " + std::to_string(i) +
            " – pravopis a tvarosloví</a></li>\n";
  }
  page += "</ul></div>\n<table id=\"rozvrzeni\" width=\"100%\"><tr><td class=\"obsah\">\n";
  page += "<div class=\"screen\">\n<h1>potok</h1>\n" + table + "\n";
  for (int n = 0; page.size() < 190 * 1024; ++n)
    append_article_block(page, n);
  page +=
      "<div id=\"dalsiz\"><p>Další hesla: <a href=\"?id=potok_2&amp;dotaz=potok\">Potok"
      "<sup>2</sup></a></p></div>\n</div>\n</td></tr></table>\n";
  page += noun.substr(noun.find("<div id=\"paticka\">"));
  return page;
}

void BM_AnalysePage(benchmark::State& state) {
  const std::string page = realistic_page();
  for (auto _ : state) {
    const html::Document doc = html::parse(page);
    auto rows = analysis::choose_table(doc);
    auto base_form = analysis::extract_lemma_from_deleni(doc);
    auto homonyms = analysis::extract_homonyms(doc);
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(base_form);
    benchmark::DoNotOptimize(homonyms);
  }
  state.counters["page_bytes"] = static_cast<double>(page.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_AnalysePage)->Unit(benchmark::kMillisecond);

std::string hostile_page(std::string_view head, std::string_view unit, std::string_view tail) {
  std::string page(head);
  while (page.size() + unit.size() + tail.size() <= 200 * 1024)
    page += unit;
  page += tail;
  return page;
}

void BM_AnalyseHostilePage(benchmark::State& state, const std::string& page) {
  for (auto _ : state) {
    const html::Document doc = html::parse(page);
    auto rows = analysis::choose_table(doc);
    auto base_form = analysis::extract_lemma_from_deleni(doc);
    auto homonyms = analysis::extract_homonyms(doc);
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(base_form);
    benchmark::DoNotOptimize(homonyms);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK_CAPTURE(BM_AnalyseHostilePage, unclosed_cells,
                  hostile_page("<table><tr><td>1. pád<td>jednotné číslo</tr><tr><td>a</tr><tr>",
                               "<td>ab", "</table>"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseHostilePage, unclosed_rows,
                  hostile_page("<table>", "<tr><td>1. pád 2. pád", "</table>"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseHostilePage, unclosed_tables,
                  hostile_page("", "<table><tr><td>1. pád jednotné číslo", ""))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseHostilePage, unclosed_links,
                  hostile_page("", "<a href=\"?id=1\">x", ""))
    ->Unit(benchmark::kMillisecond);

// The parse alone, to see how the whole divides.
void BM_ParsePage(benchmark::State& state) {
  const std::string page = realistic_page();
  for (auto _ : state) {
    html::Document doc = html::parse(page);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ParsePage)->Unit(benchmark::kMillisecond);

// The three questions asked of an already parsed page, one by one.
template <typename Question>
void analyse_parsed_page(benchmark::State& state, Question question) {
  const html::Document doc = html::parse(realistic_page());
  for (auto _ : state) {
    auto answer = question(doc);
    benchmark::DoNotOptimize(answer);
  }
}
void BM_ChooseTable(benchmark::State& state) {
  analyse_parsed_page(state, [](const html::Document& doc) { return analysis::choose_table(doc); });
}
void BM_ExtractLemma(benchmark::State& state) {
  analyse_parsed_page(
      state, [](const html::Document& doc) { return analysis::extract_lemma_from_deleni(doc); });
}
void BM_ExtractHomonyms(benchmark::State& state) {
  analyse_parsed_page(state,
                      [](const html::Document& doc) { return analysis::extract_homonyms(doc); });
}
BENCHMARK(BM_ChooseTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractLemma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractHomonyms)->Unit(benchmark::kMillisecond);

void BM_GlossVerbTable(benchmark::State& state) {
  const auto rows = analysis::choose_table(html::parse(read_page("verb_delat.html")));
  std::vector<std::string> cells;
  if (rows) {
    for (const auto& row : *rows)
      cells.insert(cells.end(), row.begin(), row.end());
  }
  if (cells.size() != 30) state.SkipWithError("the verb page should give 30 cells");
  for (auto _ : state) {
    for (const std::string& cell : cells) {
      std::string shown = analysis::convert_cz_terms(analysis::_normalize_spaces(cell));
      benchmark::DoNotOptimize(shown);
    }
  }
}
BENCHMARK(BM_GlossVerbTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
