// Parser throughput and tree size on a generated page shaped like a real
// result page (head with style and script, navigation, a long inflection-like
// table with Czech text, entities and comments, nested divisions), plus the
// page of a million unclosed nested elements.
//
// Counters: `tree_bytes` is the built tree's storage as written
// (Document::memory_in_use), `tree_per_page_byte` that divided by the page
// size, `reserved_per_page_byte` the address space set aside for it
// (Document::memory_usage) divided by the page size, `allocations` the heap
// allocations made by one parse (counted by the operator new below).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dense_page.h"
#include "html/document.h"
#include "html/tokenizer.h"

namespace {

// --- allocation counting -----------------------------------------------------

std::atomic<std::size_t>& allocation_count() {
  // The count is constant-initialised and needs no heap memory. Both matter because operator new
  // calls this function, even for allocations made before main starts.
  static std::atomic<std::size_t> count{0};
  return count;
}

}  // namespace

// Kept out of line so that the compiler does not pair an inlined malloc with a
// library free and warn about mismatched allocation functions.
__attribute__((noinline)) void* operator new(std::size_t size) {
  // Relaxed order is enough, as only the total is read and no other data is published through it.
  // Array allocations are counted too, since the default operator new[] forwards here. The count
  // covers all threads of the process.
  allocation_count().fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, while operator new must
  // return a non-null pointer even for size zero. Hence the request for one byte.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// Blocks come from malloc above, so they must go back through free. Replace the two sides together
// or not at all. Frees are not counted.
__attribute__((noinline)) void operator delete(void* block) noexcept {
  std::free(block);
}
// The compiler may call this sized form where it knows the object's size. free does not need the
// size, so both forms do the same.
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace {

using zorvek::html::Document;
using zorvek::html::NodeId;
using zorvek::html::Tag;

// --- the generated page ------------------------------------------------------

constexpr std::array<std::string_view, 24> kWords = {"pán",
                                                     "hrad",
                                                     "žena",
                                                     "růže",
                                                     "píseň",
                                                     "kost",
                                                     "muž",
                                                     "předseda",
                                                     "soudce",
                                                     "město",
                                                     "moře",
                                                     "kuře",
                                                     "stavení",
                                                     "kočka",
                                                     "příčestí",
                                                     "jednotné číslo",
                                                     "množné číslo",
                                                     "1. pád",
                                                     "rozkazovací způsob",
                                                     "přechodník",
                                                     "dělení",
                                                     "skloňování",
                                                     "časování",
                                                     "význam"};

// Builds one page by appending to out_ from top to bottom. A writer serves for one page, because
// write() moves the text out at the end while the row counter and the random engine keep their
// state.
class PageWriter {
 public:
  std::string write(std::size_t target_size) {
    head();
    out_ += "<body class=\"page\">\n<div id=\"wrap\"><div class=\"header\"><div class=\"logo\">";
    out_ += "<a href=\"/\"><img src=\"logo.png\" alt=\"Internetová jazyková příručka\"></a>";
    out_ += "</div></div>\n";
    navigation();
    out_ += "<div id=\"content\"><div class=\"screen\">\n";
    paragraphs(6);
    out_ += "<!-- tabulka tvarů -->\n<table class=\"para\" id=\"tab\">\n";
    out_ += "<tr><th>pád</th><th>jednotné číslo</th><th>množné číslo</th></tr>\n";
    // The margin of 4000 bytes leaves room for what follows the table, so the size comes near the
    // target without matching it exactly. For 200 * 1024 = 204,800 bytes, rows are added while the
    // page is shorter than 200,800. A target smaller than the fixed parts gives a table with only
    // its header row.
    while (out_.size() + 4000 < target_size)
      row();
    out_ += "</table>\n";
    paragraphs(3);
    out_ += "<p class=\"polozky\">dělení: <span>pán</span></p>\n";
    out_ += "</div></div>\n<div id=\"footer\">&copy; 2024 &ndash; ÚJČ AV ČR</div></div>\n";
    // Script content is raw text up to the closing script tag, so the "<", "&&" and quoted
    // "</div>" in it must not become tags or references.
    out_ +=
        "<script>window.dataLayer = window.dataLayer || []; "
        "if (a < b && c > d) { s = '</div>'; }</script>\n</body></html>\n";
    // out_ is a member, so a plain return would copy it; the explicit move avoids that.
    return std::move(out_);
  }

 private:
  // Each call advances the engine, so adding, removing or reordering calls changes every later
  // word of the page. The views point into string literals and stay valid.
  std::string_view word() { return kWords[random_() % kWords.size()]; }

  void head() {
    out_ += "<!DOCTYPE html>\n<html lang=\"cs\"><head><meta charset=\"utf-8\">";
    out_ += "<title>Internetová jazyková příručka &ndash; pán</title>\n";
    out_ += "<link rel=\"stylesheet\" href=\"/styles.css?v=3&amp;x=1\">\n<style>\n";
    for (int i = 0; i < 120; ++i)
      out_ += "table.para td.c" + std::to_string(i) +
              " > span { color: #333; padding: 2px 4px; border-bottom: 1px solid #ddd; }\n";
    out_ += "</style>\n<script type=\"text/javascript\">\n";
    // These lines put "<td>" and "</td>" inside script strings, and a bare "a < b". A tokenizer
    // that left raw text here would find cells that do not exist.
    for (int i = 0; i < 200; ++i)
      out_ += "function f" + std::to_string(i) +
              "(a, b) { if (a < b && b > 0) { return '<td>' + a + "
              "'</td>'; } return document.getElementById(\"x\"); }\n";
    out_ += "</script>\n</head>\n";
  }

  void navigation() {
    out_ += "<div class=\"nav\"><ul>\n";
    // Each link has references inside its attribute values. The "&quot;" must decode to a quote
    // without ending the title.
    for (int i = 0; i < 20; ++i) {
      out_ += "<li><a href=\"?id=";
      out_ += std::to_string(1000 + i);
      out_ += "&amp;dotaz=";
      out_ += word();
      out_ += "\" title=\"heslo &quot;";
      out_ += word();
      out_ += "&quot;\">";
      out_ += word();
      out_ += "</a></li>\n";
    }
    out_ += "</ul></div>\n";
  }

  // Of the 40 words in a paragraph, those at w = 8, 17, 26 and 35 are followed by a comma and a
  // no-break space. After w = 12, 25 and 38 comes a bold pair of numeric references, one decimal
  // and one hexadecimal, so both forms get decoded.
  void paragraphs(int count) {
    for (int i = 0; i < count; ++i) {
      out_ += "<div class=\"odstavec\"><p>";
      for (int w = 0; w < 40; ++w) {
        out_ += word();
        out_ += (w % 9 == 8) ? ",&nbsp;" : " ";
        if (w % 13 == 12) out_ += "<b>&#269;&#x159;</b> ";
      }
      out_ += "</p></div>\n";
    }
  }

  // The counter goes up first, so the first row is number 1, with class "r1" and label 1 % 7 + 1 =
  // 2. Labels then run 3 to 7, and row 7 starts again at 1. Every fifth row has a superscript in
  // both form cells.
  void row() {
    ++rows_;
    out_ += "<tr class=\"r";
    out_ += std::to_string(rows_ % 2);
    out_ += "\">";
    out_ += "<td class=\"pad\">";
    out_ += std::to_string(rows_ % 7 + 1);
    out_ += ".&nbsp;pád</td>";
    for (int c = 0; c < 2; ++c) {
      out_ += "<td class=\"c";
      out_ += std::to_string(c);
      out_ += "\">";
      out_ += word();
      out_ += rows_ % 5 == 0 ? "<sup>1</sup>, " : " / ";
      out_ += word();
      out_ += "</td>";
    }
    // In rows 25, 50 and so on, a comment stands after the last cell and before the row's end tag,
    // so comments also occur within table structure.
    if (rows_ % 25 == 0) out_ += "<!-- konec bloku -->";
    out_ += "</tr>\n";
  }

  std::string out_;
  // The seed is fixed and the standard defines this engine's sequence exactly, so every run
  // measures the same page and results can be compared.
  std::minstd_rand random_{20240611};
  int rows_ = 0;
};

// Built on the first call and kept for the whole process. Callers fetch it before their timed
// loop, so generating it is not measured.
const std::string& realistic_page() {
  static const std::string page = PageWriter().write(200 * 1024);
  return page;
}

const std::string& million_deep_page() {
  static const std::string page = [] {
    std::string html = "<div id=top>";
    // The text takes 12 + 999,999 * 5 + 32 = 5,000,039 bytes, so this reservation avoids any
    // regrowth.
    html.reserve(5'000'100);
    // Starts at 1 because the "top" division is already the first of the million.
    for (int i = 1; i < 1'000'000; ++i)
      html += "<div>";
    html += "<span id=deep>bottom</span> text";
    return html;
  }();
  return page;
}

// These two overloads let report_tree measure either kind of page with the same code.
std::size_t size_of(const std::string& page) {
  return page.size();
}
std::size_t size_of(const zorvek::html::SharedText& page) {
  return page.text.size();
}

// `page` is a string (parsed from a view) or a page shared with the
// document (as the lookups parse), whose unchanged text is not copied.
template <typename Page>
void report_tree(benchmark::State& state, const Page& page) {
  // This tree stays alive for the size counters. Its parse also gets any one-time set-up done
  // before the allocations are counted.
  const Document doc = zorvek::html::parse(page);
  state.counters["page_bytes"] = static_cast<double>(size_of(page));
  state.counters["nodes"] = static_cast<double>(doc.node_count());
  state.counters["tree_bytes"] = static_cast<double>(doc.memory_in_use());
  state.counters["tree_per_page_byte"] =
      static_cast<double>(doc.memory_in_use()) / static_cast<double>(size_of(page));
  state.counters["reserved_per_page_byte"] =
      static_cast<double>(doc.memory_usage()) / static_cast<double>(size_of(page));
  // The second parse is counted alone. The right side of the assignment below is evaluated first,
  // so the count is read before the new counter entry can allocate.
  const std::size_t before = allocation_count().load();
  { const Document again = zorvek::html::parse(page); }
  state.counters["allocations"] = static_cast<double>(allocation_count().load() - before);
}

// --- benchmarks ----------------------------------------------------------------

// The tokenizer alone, into a sink that drops everything.
class DiscardingSink final : public zorvek::html::TokenSink {
 public:
  void on_doctype(const zorvek::html::DoctypeToken&) override {}
  void on_start_tag(std::string_view, std::span<const zorvek::html::Attribute>, bool) override {}
  void on_end_tag(std::string_view) override {}
  void on_comment(std::string_view) override {}
  void on_characters(std::string_view) override {}
};

void BM_Tokenize(benchmark::State& state) {
  const std::string& page = realistic_page();
  for (auto _ : state) {
    DiscardingSink sink;
    zorvek::html::Tokenizer tokenizer(page, sink);
    tokenizer.run();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_Tokenize);

// The tree is destroyed at the end of each iteration, so its release is timed too. The two extra
// parses in report_tree run after the loop and are not.
void BM_TokenizeAndBuild(benchmark::State& state) {
  const std::string& page = realistic_page();
  for (auto _ : state) {
    Document doc = zorvek::html::parse(page);
    benchmark::DoNotOptimize(doc.node_count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  report_tree(state, page);
}
BENCHMARK(BM_TokenizeAndBuild);

void BM_TokenizeBuildAndCellText(benchmark::State& state) {
  const std::string& page = realistic_page();
  std::size_t cells = 0;
  for (auto _ : state) {
    const Document doc = zorvek::html::parse(page);
    const std::vector<NodeId> found = doc.descendants(doc.root(), {Tag::td, Tag::th});
    for (NodeId cell : found)
      benchmark::DoNotOptimize(doc.spaced_text(cell));
    // The page is the same in each iteration, so keeping the last count is enough: three cells for
    // each row, header included.
    cells = found.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_TokenizeBuildAndCellText);

// The 6.9 MB tag-dense page: 60,000 paragraphs with bold words, entry links
// and references around one table, shared with the document as the lookups
// share a fetched or read page.
void BM_DensePageTokenizeAndBuild(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the number of
  // iterations; the page is generated and shared only once.
  static const zorvek::html::SharedText page =
      zorvek::html::share_text(zorvek::bench::dense_page());
  for (auto _ : state) {
    Document doc = zorvek::html::parse(page);
    benchmark::DoNotOptimize(doc.node_count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.text.size()));
  report_tree(state, page);
}
BENCHMARK(BM_DensePageTokenizeAndBuild)->Unit(benchmark::kMillisecond);

// A million unclosed <div>: parsed, queried, its text extracted and the tree
// destroyed, all inside the timed loop.
void BM_MillionDeepPage(benchmark::State& state) {
  const std::string& page = million_deep_page();
  for (auto _ : state) {
    const Document doc = zorvek::html::parse(page);
    const std::size_t divs = doc.descendants(doc.root(), Tag::div).size();
    const NodeId deep = doc.element_by_id("deep");
    const bool inside = doc.has_ancestor_with_id(deep, "top");
    const std::string text = doc.spaced_text(doc.root());
    // The expected count includes the "top" division. The ancestor question has to hold across the
    // full depth, and the text joins the span's "bottom" with the " text" after it.
    if (divs != 1'000'000 || !inside || text != "bottom text")
      state.SkipWithError("million-deep page parsed wrongly");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  report_tree(state, page);
}
BENCHMARK(BM_MillionDeepPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
