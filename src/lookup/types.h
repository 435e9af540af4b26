// Values that travel between the lookup core and its callers.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace zorvek::lookup {

// The rows of one HTML table in document order, each an ordered list of cell
// texts. Rows are never empty.
using TableRows = std::vector<std::vector<std::string>>;

// One homonym entry offered by a page. `lemma_text` and `id_value` are never
// empty; `dotaz` may be.
struct HomonymItem {
  std::string lemma_text;  // the link's text, shown on its button
  std::string id_value;    // sent back as "id" by the choice lookup
  std::string dotaz;       // sent back as "dotaz"
  bool operator==(const HomonymItem&) const = default;
};

// The five kinds of outcome of a lookup.
struct TableOutcome {
  TableRows rows;
  std::string query_word;
  std::string base_form;  // may be empty
};
// `suggestions`: after a word lookup typed without Czech diacritics, the
// dictionary words it may have meant ("もしかして"), at most 8; else empty.
struct ChoicesOutcome {
  std::vector<HomonymItem> items;  // at least one
  std::vector<std::string> suggestions = {};
};
struct NotFoundOutcome {
  std::vector<std::string> suggestions = {};
};
struct FailureOutcome {
  std::string description;
};
struct InputErrorOutcome {};

using LookupOutcome =
    std::variant<TableOutcome, ChoicesOutcome, NotFoundOutcome, FailureOutcome, InputErrorOutcome>;

}  // namespace zorvek::lookup
