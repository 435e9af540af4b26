// Values that travel between the lookup core and its callers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "analysis/page_parts.h"
#include "net/failure_kind.h"

namespace zorvek::lookup {

// The table as zorvek shows it (lookup/shown_table.h).
struct ShownCell;
using ShownRows = std::vector<std::vector<ShownCell>>;

// What the whole view leaves out of a table: the rows beyond its row bound,
// and the columns beyond its column bound of its widest shown row.
struct HiddenPart {
  std::size_t rows = 0;
  std::size_t cols = 0;
  bool empty() const { return rows == 0 && cols == 0; }
  friend bool operator==(const HiddenPart&, const HiddenPart&) = default;
};

// The five kinds of outcome of a lookup.
struct TableOutcome {
  analysis::TableRows rows;
  std::string query_word;
  std::string base_form;    // may be empty
  std::string gender = {};  // what the page gives after "rod:"; may be empty
  // The rows as they are shown, glossed and with the word found, prepared
  // by the lookup on its own thread so that a window has only to draw them;
  // shared, so that handing the outcome over copies none of it. Null when
  // the outcome was made without a lookup.
  std::shared_ptr<const ShownRows> shown = nullptr;
  // The whole table as the whole view (全体) shows it, prepared alongside;
  // the same rows as `shown` when the table fits the usual view. Null when
  // `shown` is.
  std::shared_ptr<const ShownRows> whole = nullptr;
  // What the whole view leaves out.
  HiddenPart hidden = {};
};
// `suggestions`: after a word lookup typed without Czech diacritics, the
// dictionary words it may have meant ("もしかして"), at most 8; else empty.
struct ChoicesOutcome {
  std::vector<analysis::HomonymItem> items;  // at least one
  std::vector<std::string> suggestions = {};
};
struct NotFoundOutcome {
  std::vector<std::string> suggestions = {};
};
struct FailureOutcome {
  std::string description;  // the failure's own text, as the HTTP layer words it
  net::FailureKind kind = net::FailureKind::other;
  long http_status = 0;  // the final status, for FailureKind::http_status
};
struct InputErrorOutcome {};

using LookupOutcome =
    std::variant<TableOutcome, ChoicesOutcome, NotFoundOutcome, FailureOutcome, InputErrorOutcome>;

}  // namespace zorvek::lookup
