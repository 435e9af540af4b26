// What a fetched page means for a lookup: the table it offers, its homonym
// entries, or nothing. Shared by the lookups and by tools that read saved pages.
#pragma once

#include <string>

#include "html/document.h"
#include "lookup/types.h"

namespace zorvek::lookup {

// A word lookup's page: its best table with the page's base form; else its
// homonym entries; else not found.
LookupOutcome word_page_outcome(const html::Document& doc, std::string query_word);

// A choice lookup's page: its best table, with the page's base form or, when
// the page has none, the entry's own text; else not found. The page's entry
// links are never read.
LookupOutcome choice_page_outcome(const html::Document& doc, const HomonymItem& item,
                                  std::string query_word);

}  // namespace zorvek::lookup
