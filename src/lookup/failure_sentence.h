// One Japanese sentence that tells a reader why a lookup failed, for the
// kinds of failure a reader can do something about.
#pragma once

#include <string>

#include "lookup/types.h"

namespace zorvek::lookup {

// The sentence for `failure`'s kind (with its status for an HTTP error);
// empty for FailureKind::other. It goes after the failure's own description.
std::string failure_sentence(const FailureOutcome& failure);

}  // namespace zorvek::lookup
