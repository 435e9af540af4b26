/*
 * Decides what a parsed page offers, looking for a table before anything else. A saved page is
 * decoded and parsed here, then takes the same path as a fetched word page. Its standard
 * exceptions become a FailureOutcome, while the other two functions leave exceptions to their
 * caller.
 */
#include "lookup/page_outcome.h"

#include <exception>
#include <optional>
#include <utility>

#include "analysis/analysis.h"
#include "net/decode.h"

namespace zorvek::lookup {

LookupOutcome word_page_outcome(const html::Document& doc, std::string query_word,
                                html::StopFlag stop) {
  if (auto rows = analysis::choose_table(doc, stop)) {
    analysis::ItemLines lines = analysis::read_item_lines(doc, stop);
    return TableOutcome{.rows = std::move(*rows),
                        .query_word = std::move(query_word),
                        .base_form = std::move(lines.base_form),
                        .gender = std::move(lines.gender)};
  }
  // Reached only without a table, so a page holding both a table and entries gives the table.
  if (auto items = analysis::extract_homonyms(doc, stop); !items.empty()) {
    return ChoicesOutcome{std::move(items)};
  }
  return NotFoundOutcome{};
}

LookupOutcome saved_page_outcome(html::SharedText page_bytes, std::string query_word) {
  try {
    std::optional<std::string> decoded = net::decode_body_unless_as_is(page_bytes.text, "");
    // An empty optional means the original bytes are parsed; page_bytes is moved from only in that
    // case.
    const html::Document doc =
        html::parse(decoded ? html::share_text(std::move(*decoded)) : std::move(page_bytes));
    return word_page_outcome(doc, std::move(query_word));
  } catch (const std::exception& error) {
    return FailureOutcome{error.what()};
  }
}

LookupOutcome choice_page_outcome(const html::Document& doc, const analysis::HomonymItem& item,
                                  std::string query_word, html::StopFlag stop) {
  auto rows = analysis::choose_table(doc, stop);
  if (!rows) return NotFoundOutcome{};
  analysis::ItemLines lines = analysis::read_item_lines(doc, stop);
  // Only the base form has a substitute in the entry; a missing gender stays empty.
  if (lines.base_form.empty()) lines.base_form = item.lemma_text;
  return TableOutcome{.rows = std::move(*rows),
                      .query_word = std::move(query_word),
                      .base_form = std::move(lines.base_form),
                      .gender = std::move(lines.gender)};
}

}  // namespace zorvek::lookup
