/*
 * Sends the table of a finished lookup to Anki as a note, or prints the report when it has no
 * table. The outcome is tested first, so the note is built and AnkiConnect called only with a
 * table in hand. The result then decides both the stream for the message and the exit status.
 */
#include "cli/anki_command.h"

#include <variant>

#include "lookup/anki_note.h"
#include "lookup/shown_table.h"

namespace zorvek::cli {

namespace {

constexpr std::string_view kProgram = "zorvek-lookup";

int status_of(lookup::AnkiAddStatus status) {
  switch (status) {
    case lookup::AnkiAddStatus::added:
      return 0;
    case lookup::AnkiAddStatus::duplicate:
      return kAnkiDuplicateStatus;
    case lookup::AnkiAddStatus::unreachable:
    case lookup::AnkiAddStatus::timed_out:
      return kAnkiUnreachableStatus;
    // Leaves the switch for the return below it, which also catches a value outside the
    // enumerators. Without a default label, compilers can warn when a new enumerator is not
    // handled.
    case lookup::AnkiAddStatus::anki_error:
      break;
  }
  return kAnkiErrorStatus;
}

}  // namespace

int add_to_anki(const Report& report, const lookup::AnkiConnectOptions& options, std::ostream& out,
                std::ostream& err) {
  const auto* table = std::get_if<lookup::TableOutcome>(&report.outcome);
  if (table == nullptr) {
    print_text(report, false, out, err);
    return exit_status(report.outcome);
  }
  // The card's back holds the whole table, as the window's button sends it.
  const std::string word = analysis::highlight_word(report.mark_word, table->query_word);
  const lookup::AnkiNote note =
      lookup::anki_note(lookup::shown_table(table->rows, word, lookup::TableView::whole),
                        table->base_form, table->gender, table->query_word);
  const lookup::AnkiAddResult result = lookup::AnkiConnect(options).add_note(note);
  const std::string message = lookup::anki_status_message(result);
  if (result.status == lookup::AnkiAddStatus::added) {
    out << message << '\n';
  } else {
    err << kProgram << ": " << message << '\n';
  }
  return status_of(result.status);
}

}  // namespace zorvek::cli
