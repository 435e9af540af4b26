// Finding the grammar tokens of GRAM_TOKENS in a cell's lower-cased text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/table_rule.h"
#include "html/stop_flag.h"

namespace zorvek::analysis {

// The tokens that occur in the lower-cased `cell` (full Unicode lower-case
// mapping), each once however often it occurs.
GramTokenSet gram_tokens_in_cell(std::string_view cell);

// The tokens within any piece of one long text, each piece answered in
// logarithmic time: the pieces are the cell texts of a page, which are pieces
// of the page's spaced text, and a page of unclosed cells holds a number of
// cells times the page's length of cell text. A token lies in a piece when
// one of its occurrences in the whole text lies wholly inside it; the search
// reads characters only forwards from the token's first byte, so that is
// exactly when gram_tokens_in_cell finds it in the piece.
class GramTokenFinder {
 public:
  // Raising `stop` ends the search early, with part of the occurrences.
  explicit GramTokenFinder(std::string_view text, html::StopFlag stop = {});
  // The tokens of text.substr(begin, end - begin).
  GramTokenSet tokens_in(std::size_t begin, std::size_t end) const;

 private:
  struct Occurrences {
    std::vector<std::size_t> begins;          // ascending
    std::vector<std::size_t> least_end_from;  // least end among begins[i..]
  };
  std::array<Occurrences, 16> occurrences_;
};

}  // namespace zorvek::analysis
