// What a fetched page means for a lookup: the table it offers, its homonym
// entries, or nothing. Shared by the lookups and by tools that read saved pages.
#pragma once

#include <string>
#include <string_view>

#include "html/document.h"
#include "lookup/types.h"

namespace zorvek::lookup {

// A word lookup's page: its best table with the page's base form; else its
// homonym entries; else not found. Raising `stop` ends the analysis early;
// the caller that raised it drops the outcome.
LookupOutcome word_page_outcome(const html::Document& doc, std::string query_word,
                                html::StopFlag stop = {});

// A choice lookup's page: its best table, with the page's base form or, when
// the page has none, the entry's own text; else not found. The page's entry
// links are never read.
// A page saved from the handbook, read as a word lookup reads the handbook's
// answer. With no Content-Type, the bytes decide between UTF-8 and
// windows-1250. Any failure is a FailureOutcome. A UTF-8 page is parsed
// where it lies, without a copy.
LookupOutcome saved_page_outcome(html::SharedText page_bytes, std::string query_word);

LookupOutcome choice_page_outcome(const html::Document& doc, const analysis::HomonymItem& item,
                                  std::string query_word, html::StopFlag stop = {});

}  // namespace zorvek::lookup
