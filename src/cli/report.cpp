/*
 * Prints a finished lookup for people, as aligned text or as tab-separated cells. print_text
 * visits the outcome with TextPrinter, which hands tables and entry lists to helpers writing on
 * `out` and puts messages on `err`; the suggestions follow. print_tsv handles only a table itself
 * and passes other outcomes to print_text. Entries and suggestions are each followed by a command
 * that looks them up, built from the report's own options.
 */
#include "cli/report.h"

#include <algorithm>
#include <variant>

#include "analysis/gender.h"
#include "analysis/text.h"
#include "cli/outcome_traits.h"
#include "cli/table_view.h"
#include "cli/terminal_text.h"
#include "lookup/failure_sentence.h"
#include "lookup/messages.h"
#include "lookup/shown_table.h"
#include "lookup/table_export.h"
#include "spelling/suggestions.h"

namespace zorvek::cli {

namespace {

constexpr std::string_view kProgram = "zorvek-lookup";

// The most entries a text listing shows; the rest are counted ("ほか N 件").
// A page of a million entry links would otherwise fill the terminal, and
// nobody picks the 101st entry from a list; --json keeps them all.
constexpr std::size_t kMaxListedEntries = 100;

// Runs before terminal_safe, which would turn a line break into U+FFFD instead of a space. The
// length stays the same, so "\r\n" becomes two spaces.
std::string one_line(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

// Builds the command that fetches one listed entry. The word to mark goes along as --query,
// because an id and dotaz alone do not say what to highlight. An id of 12 and a dotaz of "a b"
// give: zorvek-lookup --id 12 --dotaz 'a b'.
std::string choice_command(const analysis::HomonymItem& item, const Report& report) {
  std::string command(kProgram);
  command += " --id " + shell_quote(item.id_value) + " --dotaz " + shell_quote(item.dotaz);
  if (!report.mark_word.empty()) command += " --query " + shell_quote(report.mark_word);
  if (report.base_url) command += " --base-url " + shell_quote(*report.base_url);
  return command;
}

// The command that looks up `word`, as a shell reads it.
std::string word_command(const std::string& word, const Report& report) {
  std::string command(kProgram);
  if (report.base_url) command += " --base-url " + shell_quote(*report.base_url);
  // Quoting cannot keep a leading dash from looking like an option, since the shell strips the
  // quotes. The "--" has to come after --base-url, which must still be read as an option: "-foo"
  // gives zorvek-lookup -- -foo.
  if (word.starts_with("-")) command += " --";
  return command + " " + shell_quote(word);
}

void print_suggestions(const std::vector<std::string>& suggestions, const Report& report,
                       std::ostream& out) {
  if (suggestions.empty()) return;
  out << lookup::messages::kSuggestionsLabel << '\n';
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    out << "  " << i + 1 << ". " << terminal_safe(one_line(suggestions[i])) << '\n'
        << "     " << terminal_safe(word_command(suggestions[i], report)) << '\n';
  }
}

// The base form and gender lines appear only when their cleaned text is not empty. The table
// itself is streamed to `out` rather than built as a string first.
void print_table(const lookup::TableOutcome& table, const Report& report, bool colour,
                 std::ostream& out) {
  const std::string base_form = analysis::_normalize_spaces(table.base_form);
  if (!base_form.empty())
    out << lookup::messages::kBaseFormPrefix << terminal_safe(base_form) << '\n';
  const std::string gender = analysis::shown_gender(table.gender);
  if (!gender.empty()) out << lookup::messages::kGenderPrefix << terminal_safe(gender) << '\n';
  const std::string word = analysis::highlight_word(report.mark_word, table.query_word);
  write_table_text(lookup::shown_table(table.rows, word, report.view), colour, out);
  if (report.view == lookup::TableView::whole) {
    if (const std::string note = lookup::hidden_part_note(lookup::hidden_part(table.rows));
        !note.empty())
      out << note << '\n';
  }
}

void print_choices(const lookup::ChoicesOutcome& choices, const Report& report, std::ostream& out) {
  out << lookup::messages::kChoiceLabel << '\n';
  // With 250 entries this lists 1 to 100 and the last line counts the other 150; with exactly 100
  // there is no such line.
  const std::size_t listed = std::min(choices.items.size(), kMaxListedEntries);
  for (std::size_t i = 0; i < listed; ++i) {
    out << "  " << i + 1 << ". " << terminal_safe(one_line(choices.items[i].lemma_text)) << '\n'
        << "     " << terminal_safe(choice_command(choices.items[i], report)) << '\n';
  }
  if (listed < choices.items.size()) out << "  ほか " << choices.items.size() - listed << " 件\n";
}

// Prints one outcome as text: a table or an entry list on `out`, anything
// else as a line on `err`. One call operator per outcome type.
struct TextPrinter {
  // The members are filled by position in print_text. `out` and `err` have the same type, so
  // swapping them would still compile. The references are borrowed for the length of one visit.
  const Report& report;
  bool colour;
  std::ostream& out;
  std::ostream& err;

  void operator()(const lookup::TableOutcome& table) const {
    print_table(table, report, colour, out);
  }
  void operator()(const lookup::ChoicesOutcome& choices) const {
    print_choices(choices, report, out);
  }
  void operator()(const lookup::NotFoundOutcome&) const {
    err << kProgram << ": " << lookup::messages::kNotFound << '\n';
  }
  void operator()(const lookup::FailureOutcome& failure) const {
    err << kProgram << ": " << lookup::messages::kFetchFailed << ": "
        << terminal_safe(one_line(failure.description)) << '\n';
    // The second line is left out when there is no sentence for this failure.
    if (const std::string sentence = lookup::failure_sentence(failure); !sentence.empty())
      err << kProgram << ": " << sentence << '\n';
  }
  void operator()(const lookup::InputErrorOutcome&) const {
    err << kProgram << ": " << lookup::messages::kInputError << '\n';
  }
};

}  // namespace

int exit_status(const lookup::LookupOutcome& outcome) {
  return traits(outcome).exit_status;
}

// Empty text must be quoted, or the argument would vanish from the command. Bytes of non-ASCII
// characters fall outside the plain ranges, so such words are quoted too.
std::string shell_quote(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
  if (plain) return text;
  std::string quoted = "'";
  // A backslash means nothing inside single quotes, so each quote closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void print_text(const Report& report, bool colour, std::ostream& out, std::ostream& err) {
  const TextPrinter printer{report, colour, out, err};
  std::visit(printer, report.outcome);
  // Suggestions go to `out` even when the message before them went to `err`. Outcome types without
  // suggestions yield an empty list, which prints nothing, not even the label.
  print_suggestions(suggestions(report.outcome), report, out);
}

void print_tsv(const Report& report, std::ostream& out, std::ostream& err) {
  const auto* table = std::get_if<lookup::TableOutcome>(&report.outcome);
  // An outcome that is not a table has no cells to export, so it is printed as plain text without
  // colour.
  if (table == nullptr) {
    print_text(report, false, out, err);
    return;
  }
  const std::string word = analysis::highlight_word(report.mark_word, table->query_word);
  // The export turns controls into spaces; what reorders or hides text goes
  // here.
  std::vector<std::vector<std::string>> cells =
      lookup::shown_texts(lookup::shown_table(table->rows, word, report.view));
  // Has to leave tabs and line breaks alone: terminal_safe here would make them U+FFFD before
  // table_as_tsv could turn them into spaces.
  for (auto& row : cells) {
    for (std::string& cell : row)
      cell = without_reordering(cell);
  }
  out << lookup::table_as_tsv(cells);
}

}  // namespace zorvek::cli
