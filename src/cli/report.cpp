#include "cli/report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <variant>

#include "analysis/text.h"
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

std::string one_line(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

std::string choice_command(const lookup::HomonymItem& item, const Report& report) {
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
  if (word.starts_with("-")) command += " --";
  return command + " " + shell_quote(word);
}

// The suggestions of an outcome without a table; none for the other kinds.
// One overload per outcome type, so that a new type must say whether it has
// any.
const std::vector<std::string> kNoSuggestions;
const std::vector<std::string>& suggestions_of(const lookup::TableOutcome&) {
  return kNoSuggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::ChoicesOutcome& choices) {
  return choices.suggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::NotFoundOutcome& not_found) {
  return not_found.suggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::FailureOutcome&) {
  return kNoSuggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::InputErrorOutcome&) {
  return kNoSuggestions;
}

// What tells the outcome types apart on the outside: the exit status and the
// JSON kind. One overload per type, so that adding an outcome type fails to
// compile until it has its own.
struct OutcomeTraits {
  int exit_status;  // 0 table, 1 failure, 2 input error, 3 choices, 4 not found
  const char* json_kind;
};
constexpr OutcomeTraits traits_of(const lookup::TableOutcome&) {
  return {0, "table"};
}
constexpr OutcomeTraits traits_of(const lookup::ChoicesOutcome&) {
  return {3, "choices"};
}
constexpr OutcomeTraits traits_of(const lookup::NotFoundOutcome&) {
  return {4, "not_found"};
}
constexpr OutcomeTraits traits_of(const lookup::FailureOutcome&) {
  return {1, "failure"};
}
constexpr OutcomeTraits traits_of(const lookup::InputErrorOutcome&) {
  return {2, "input_error"};
}

OutcomeTraits traits(const lookup::LookupOutcome& outcome) {
  return std::visit([](const auto& kind) { return traits_of(kind); }, outcome);
}

const std::vector<std::string>& suggestions(const lookup::LookupOutcome& outcome) {
  return std::visit(
      [](const auto& kind) -> const std::vector<std::string>& { return suggestions_of(kind); },
      outcome);
}

void print_suggestions(const std::vector<std::string>& suggestions, const Report& report,
                       std::ostream& out) {
  if (suggestions.empty()) return;
  out << lookup::messages::kSuggestionsLabel << '\n';
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    out << "  " << i + 1 << ". " << one_line(suggestions[i]) << '\n'
        << "     " << word_command(suggestions[i], report) << '\n';
  }
}

void print_table(const lookup::TableOutcome& table, const Report& report, bool colour,
                 std::ostream& out) {
  const std::string base_form = lookup::_normalize_spaces(table.base_form);
  if (!base_form.empty())
    out << lookup::messages::kBaseFormPrefix << terminal_safe(base_form) << '\n';
  const std::string word = lookup::highlight_word(report.mark_word, table.query_word);
  out << render_table_text(lookup::shown_table(table.rows, word), colour);
}

void print_choices(const lookup::ChoicesOutcome& choices, const Report& report, std::ostream& out) {
  out << lookup::messages::kChoiceLabel << '\n';
  for (std::size_t i = 0; i < choices.items.size(); ++i) {
    out << "  " << i + 1 << ". " << terminal_safe(one_line(choices.items[i].lemma_text)) << '\n'
        << "     " << terminal_safe(choice_command(choices.items[i], report)) << '\n';
  }
}

// Prints one outcome as text: a table or an entry list on `out`, anything
// else as a line on `err`. One call operator per outcome type.
struct TextPrinter {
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
    err << kProgram << ": " << lookup::messages::kFailurePrefix
        << terminal_safe(one_line(failure.description)) << '\n';
    if (const std::string sentence = lookup::failure_sentence(failure); !sentence.empty())
      err << kProgram << ": " << sentence << '\n';
  }
  void operator()(const lookup::InputErrorOutcome&) const {
    err << kProgram << ": " << lookup::messages::kInputError << '\n';
  }
};

nlohmann::json spans_json(const std::vector<lookup::CodePointSpan>& spans) {
  auto list = nlohmann::json::array();
  for (const auto& span : spans)
    list.push_back({span.begin, span.end});
  return list;
}

void add_table_json(nlohmann::json& object, const lookup::TableOutcome& table,
                    const Report& report) {
  object["query_word"] = table.query_word;
  object["base_form"] = table.base_form;
  object["rows"] = table.rows;
  const lookup::ShownRows shown =
      lookup::shown_table(table.rows, lookup::highlight_word(report.mark_word, table.query_word));
  auto prepared = nlohmann::json::array();
  auto highlights = nlohmann::json::array();
  for (const auto& row : shown) {
    auto texts = nlohmann::json::array();
    auto spans = nlohmann::json::array();
    for (const lookup::ShownCell& cell : row) {
      texts.push_back(cell.text);
      spans.push_back(spans_json(cell.highlights));
    }
    prepared.push_back(std::move(texts));
    highlights.push_back(std::move(spans));
  }
  object["prepared"] = std::move(prepared);
  object["highlights"] = std::move(highlights);
}

}  // namespace

int exit_status(const lookup::LookupOutcome& outcome) {
  return traits(outcome).exit_status;
}

std::string shell_quote(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') ||
           std::string_view("_-.,:/@%+=").find(c) != std::string_view::npos;
  });
  if (plain) return text;
  std::string quoted = "'";
  for (const char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void print_text(const Report& report, bool colour, std::ostream& out, std::ostream& err) {
  const TextPrinter printer{report, colour, out, err};
  std::visit(printer, report.outcome);
  print_suggestions(suggestions(report.outcome), report, out);
}

void print_tsv(const Report& report, std::ostream& out, std::ostream& err) {
  const auto* table = std::get_if<lookup::TableOutcome>(&report.outcome);
  if (table == nullptr) {
    print_text(report, false, out, err);
    return;
  }
  const std::string word = lookup::highlight_word(report.mark_word, table->query_word);
  out << lookup::table_as_tsv(lookup::shown_texts(lookup::shown_table(table->rows, word)));
}

void print_json(const Report& report, std::ostream& out) {
  nlohmann::json object = {{"kind", traits(report.outcome).json_kind},
                           {"query_word", report.query_word},
                           {"base_form", ""},
                           {"rows", nlohmann::json::array()},
                           {"prepared", nlohmann::json::array()},
                           {"highlights", nlohmann::json::array()},
                           {"items", nlohmann::json::array()},
                           {"suggestions", suggestions(report.outcome)},
                           {"description", ""}};
  if (const auto* table = std::get_if<lookup::TableOutcome>(&report.outcome)) {
    add_table_json(object, *table, report);
  } else if (const auto* choices = std::get_if<lookup::ChoicesOutcome>(&report.outcome)) {
    for (const auto& item : choices->items) {
      object["items"].push_back(
          {{"lemma_text", item.lemma_text}, {"id_value", item.id_value}, {"dotaz", item.dotaz}});
    }
  } else if (const auto* failure = std::get_if<lookup::FailureOutcome>(&report.outcome)) {
    object["description"] = failure->description;
  }
  // Text from the command line may be ill-formed UTF-8; it is written with
  // U+FFFD rather than failing.
  out << escape_json_controls(object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
      << '\n';
}

}  // namespace zorvek::cli
