#include "cli/report.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "analysis/gender.h"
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
const std::vector<std::string>& suggestions_of(const lookup::LookupOutcome& outcome) {
  static const std::vector<std::string> kNone;
  if (const auto* choices = std::get_if<lookup::ChoicesOutcome>(&outcome)) {
    return choices->suggestions;
  }
  if (const auto* not_found = std::get_if<lookup::NotFoundOutcome>(&outcome)) {
    return not_found->suggestions;
  }
  return kNone;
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
  const std::string gender = lookup::shown_gender(table.gender);
  if (!gender.empty()) out << lookup::messages::kGenderPrefix << terminal_safe(gender) << '\n';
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
  object["gender"] = table.gender;
  object["rows"] = table.rows;
  const lookup::ShownRows shown =
      lookup::shown_table(table.rows, lookup::highlight_word(report.mark_word, table.query_word));
  auto prepared = nlohmann::json::array();
  auto highlights = nlohmann::json::array();
  auto notes = nlohmann::json::array();
  for (const auto& row : shown) {
    auto texts = nlohmann::json::array();
    auto spans = nlohmann::json::array();
    auto cell_notes = nlohmann::json::array();
    for (const lookup::ShownCell& cell : row) {
      texts.push_back(cell.text);
      spans.push_back(spans_json(cell.highlights));
      cell_notes.push_back(cell.notes);
    }
    prepared.push_back(std::move(texts));
    highlights.push_back(std::move(spans));
    notes.push_back(std::move(cell_notes));
  }
  object["prepared"] = std::move(prepared);
  object["highlights"] = std::move(highlights);
  // Usage notes of the headings' grammar terms, cell by cell as "prepared".
  object["notes"] = std::move(notes);
}

}  // namespace

int exit_status(const lookup::LookupOutcome& outcome) {
  static constexpr int kStatusByKind[] = {0, 3, 4, 1, 2};  // the variant's order
  return kStatusByKind[outcome.index()];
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
  const auto& outcome = report.outcome;
  if (const auto* table = std::get_if<lookup::TableOutcome>(&outcome)) {
    print_table(*table, report, colour, out);
  } else if (const auto* choices = std::get_if<lookup::ChoicesOutcome>(&outcome)) {
    print_choices(*choices, report, out);
  } else if (std::holds_alternative<lookup::NotFoundOutcome>(outcome)) {
    err << kProgram << ": " << lookup::messages::kNotFound << '\n';
  } else if (const auto* failure = std::get_if<lookup::FailureOutcome>(&outcome)) {
    err << kProgram << ": " << lookup::messages::kFailurePrefix
        << terminal_safe(one_line(failure->description)) << '\n';
    if (const std::string sentence = lookup::failure_sentence(*failure); !sentence.empty())
      err << kProgram << ": " << sentence << '\n';
  } else {
    err << kProgram << ": " << lookup::messages::kInputError << '\n';
  }
  print_suggestions(suggestions_of(outcome), report, out);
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
  static constexpr const char* kKinds[] = {"table", "choices", "not_found", "failure",
                                           "input_error"};
  nlohmann::json object = {{"kind", kKinds[report.outcome.index()]},
                           {"query_word", report.query_word},
                           {"base_form", ""},
                           {"gender", ""},
                           {"rows", nlohmann::json::array()},
                           {"prepared", nlohmann::json::array()},
                           {"highlights", nlohmann::json::array()},
                           {"items", nlohmann::json::array()},
                           {"suggestions", suggestions_of(report.outcome)},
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
