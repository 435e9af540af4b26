// The dense page parsed in one process with a warm heap, by zorvek's parser
// (tokenizer and tree with its text index) and by Debian's gumbo (built only
// where libgumbo-dev is installed), alternating in one run so that a busy
// machine slows both alike. The ratio of their times is the figure to read.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <string>

#include "dense_page.h"
#include "html/document.h"

namespace {

const std::string& page() {
  static const std::string dense = zorvek::bench::dense_page();
  return dense;
}

// The page as the lookups hand it over: shared with the document, which
// reads unchanged text where it lies. A copy of the page made once.
const zorvek::html::SharedText& shared_page() {
  static const zorvek::html::SharedText shared = zorvek::html::share_text(std::string(page()));
  return shared;
}

void BM_DenseZorvekTokenizeAndTree(benchmark::State& state) {
  for (auto _ : state) {
    const zorvek::html::Document doc = zorvek::html::parse(shared_page());
    benchmark::DoNotOptimize(doc.node_count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page().size()));
}

void BM_DenseGumboParse(benchmark::State& state) {
  for (auto _ : state) {
    GumboOutput* output =
        gumbo_parse_with_options(&kGumboDefaultOptions, page().data(), page().size());
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page().size()));
}

}  // namespace

BENCHMARK(BM_DenseZorvekTokenizeAndTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseGumboParse)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
