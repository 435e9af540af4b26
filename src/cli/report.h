// How zorvek-lookup shows an outcome as text for people (the JSON is in
// json_report.h).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "lookup/shown_table.h"
#include "lookup/types.h"

namespace zorvek::cli {

// What one run found, with what is needed to show it.
struct Report {
  lookup::LookupOutcome outcome;
  // The word the run asked for: the looked-up word, or --query.
  std::string query_word;
  // The word to mark in a table (before normalisation); empty marks nothing.
  std::string mark_word;
  // --base-url as given, repeated in the commands that fetch the entries.
  std::optional<std::string> base_url;
  // Which part of a table is printed (--all: the whole table).
  lookup::TableView view = lookup::TableView::usual;
};

// 0 table, 1 failure, 2 input error, 3 choices, 4 not found.
int exit_status(const lookup::LookupOutcome& outcome);

// Prints the report as text: tables and entry lists (at most 100 entries,
// then "ほか N 件") on `out`, anything else as one line on `err`. Every line
// is terminal_safe.
void print_text(const Report& report, bool colour, std::ostream& out, std::ostream& err);

// As print_text, but a table is printed as tab-separated text only: the shown
// cells, glossed, one row per line.
void print_tsv(const Report& report, std::ostream& out, std::ostream& err);

// Quotes `text` for a POSIX shell unless it is only ASCII letters, digits
// and "_-.".
std::string shell_quote(const std::string& text);

}  // namespace zorvek::cli
