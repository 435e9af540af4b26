// zorvek-lookup --anki: the looked-up table added to Anki through
// AnkiConnect, as the window's Ankiに追加 button adds it.
#pragma once

#include <ostream>

#include "cli/report.h"
#include "lookup/anki_connect.h"

namespace zorvek::cli {

// Exit statuses of --anki beyond those of the lookup itself (outcome_traits.h).
inline constexpr int kAnkiDuplicateStatus = 5;
inline constexpr int kAnkiUnreachableStatus = 6;
inline constexpr int kAnkiErrorStatus = 7;

// Adds the report's table to Anki and says what happened: "added" on `out`,
// anything else on `err`. A report without a table is printed as usual and
// nothing contacts AnkiConnect. Returns the exit status: 0 added, or the
// lookup's own status, or one of the statuses above.
int add_to_anki(const Report& report, const lookup::AnkiConnectOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace zorvek::cli
