// libFuzzer target: parse arbitrary bytes, then run every query and both
// forms of text over the tree, and the whole page analysis, whose cost grows
// with the page whatever its shape. Any broken rule aborts, so the fuzzer
// keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "analysis/analysis.h"
#include "parse_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::string problem = zorvek::html::fuzz::exercise_parse(html);
  if (!problem.empty()) {
    std::fprintf(stderr, "broken rule: %s\n", problem.c_str());
    std::abort();
  }
  const zorvek::html::Document doc = zorvek::html::parse(html);
  const auto rows = zorvek::analysis::choose_table(doc);
  if (rows && rows->size() < 3) {
    std::fprintf(stderr, "broken rule: chosen table of fewer than three rows\n");
    std::abort();
  }
  zorvek::analysis::extract_lemma_from_deleni(doc);
  zorvek::analysis::extract_homonyms(doc);
  return 0;
}
