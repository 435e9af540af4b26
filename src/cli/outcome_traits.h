// What tells the kinds of lookup outcome apart on the outside of
// zorvek-lookup: exit status, JSON kind and suggestions.
#pragma once

#include <string>
#include <vector>

#include "lookup/types.h"

namespace zorvek::cli {

struct OutcomeTraits {
  int exit_status;        // 0 table, 1 failure, 2 input error, 3 choices, 4 not found
  const char* json_kind;  // "table", "failure", "input_error", "choices", "not_found"
};

// Each is one overload per outcome type reached by std::visit, so that adding
// an outcome type fails to compile until it has its own.
OutcomeTraits traits(const lookup::LookupOutcome& outcome);

// The "もしかして" suggestions of an outcome without a table; empty for the
// other kinds.
const std::vector<std::string>& suggestions(const lookup::LookupOutcome& outcome);

}  // namespace zorvek::cli
