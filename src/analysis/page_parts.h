// What the analysis reads off a page: the rows of a table and the entries
// that a page of homonyms offers.
#pragma once

#include <string>
#include <vector>

namespace zorvek::analysis {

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

}  // namespace zorvek::analysis
