// What every table of a page adds up to, found in one walk whose cost grows
// with the page, not with the tables' rows: a page whose cells, rows or
// tables never close makes each of them hold all that follows it, so that
// the tables' rows and cells, written out, grow with the square of the page.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/gram_tokens.h"
#include "analysis/page_parts.h"
#include "analysis/table_rule.h"
#include "html/document.h"
#include "html/stop_flag.h"

namespace zorvek::analysis {

struct TableSums {
  html::NodeId element = html::kNoNode;
  // Whether an element with the id "dalsiz" lies above the table, within the
  // walk's top node (the top node itself included, the table not).
  bool in_entry_list = false;
  TableVocabulary vocabulary;
  // About the bytes and steps that writing out the table's rows costs: the
  // table's nodes, one row record per tr, and per cell of every row a string
  // record and its text, a control character counted as its six-byte JSON
  // escape (see rows_of_table).
  std::uint64_t cost = 0;
};

// Every table at or below `top` (and `top` itself, taken as a table), in
// document order, with what its rows sum up
// to: the same figures as vocabulary_of(table_to_rows(...)) gives, without
// writing out any cell text. Raising `stop` ends the walk early, with part
// of the tables.
std::vector<TableSums> table_census(const html::Document& doc, html::NodeId top,
                                    html::StopFlag stop = {});

// The rows of `tbl` as table_to_rows gives them, in one walk of the table
// plus the size of the result (at most the table's census cost). Raising
// `stop` ends the walk early, with part of the rows.
TableRows rows_of_table(const html::Document& doc, html::NodeId tbl, html::StopFlag stop = {});

}  // namespace zorvek::analysis
