// Values that travel between the lookup core and its callers.
#pragma once

#include <memory>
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

// The table as zorvek shows it (lookup/shown_table.h).
struct ShownCell;
using ShownRows = std::vector<std::vector<ShownCell>>;

// The five kinds of outcome of a lookup.
struct TableOutcome {
  TableRows rows;
  std::string query_word;
  std::string base_form;  // may be empty
  // The rows as they are shown, glossed and with the word found, prepared
  // by the lookup on its own thread so that a window has only to draw them;
  // shared, so that handing the outcome over copies none of it. Null when
  // the outcome was made without a lookup.
  std::shared_ptr<const ShownRows> shown = nullptr;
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
// What kind of failure ended a lookup, as far as a reader needs to know why:
// classified from the HTTP layer's error codes and the response status, never
// from the wording of a description.
enum class FailureKind {
  other,               // anything else (a parser fault, a local error, ...)
  no_network,          // no network, or the server's name did not resolve
  connection_refused,  // the server refused the connection
  timed_out,           // no connection, or no data, within the time limit
  tls,                 // the TLS handshake or the certificate check failed
  too_many_redirects,  // more redirects than allowed
  insecure_redirect,   // an https address redirected to a plain one
  http_status,         // a final status from 400 to 599
  broken_response,     // a transfer or content coding broken or cut short
  response_too_large,  // more data than a page may take
  cancelled,           // the user stopped the request
};

struct FailureOutcome {
  std::string description;  // the failure's own text, as the HTTP layer words it
  FailureKind kind = FailureKind::other;
  long http_status = 0;  // the final status, for FailureKind::http_status
};
struct InputErrorOutcome {};

using LookupOutcome =
    std::variant<TableOutcome, ChoicesOutcome, NotFoundOutcome, FailureOutcome, InputErrorOutcome>;

}  // namespace zorvek::lookup
