// zorvek-lookup --json: the report as one JSON object, written to the
// stream as it goes, so that no whole document is held in memory.
#pragma once

#include <ostream>

#include "cli/report.h"

namespace zorvek::cli {

// Prints the report as one JSON object and a line break on `out`. Keys come
// in alphabetical order; every kind of outcome has every key, empty where it
// has no value. Strings are escaped as nlohmann::json escapes them, with DEL
// and the C1 controls as \u escapes too and ill-formed UTF-8 as U+FFFD.
void print_json(const Report& report, std::ostream& out);

}  // namespace zorvek::cli
