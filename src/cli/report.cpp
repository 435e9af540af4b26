#include "cli/report.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "cli/table_view.h"
#include "cli/terminal_text.h"
#include "lookup/failure_sentence.h"
#include "lookup/text.h"

namespace zorvek::cli {

namespace {

constexpr std::string_view kProgram = "zorvek-lookup";

// The messages the window shows for the same outcomes.
constexpr std::string_view kBaseFormLabel = "原形（分綴）：";
constexpr std::string_view kChoicesLabel = "同音異義語選択：";
constexpr std::string_view kInputError = "単語を入力してください。";
constexpr std::string_view kNotFound = "変化表が見つかりませんでした。";
constexpr std::string_view kFailure = "取得に失敗しました: ";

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

void print_table(const lookup::TableOutcome& table, const Report& report, bool colour,
                 std::ostream& out) {
  const std::string base_form = lookup::_normalize_spaces(table.base_form);
  if (!base_form.empty()) out << kBaseFormLabel << terminal_safe(base_form) << '\n';
  const std::string word = lookup::highlight_word(report.mark_word, table.query_word);
  out << render_table_text(prepare_table(table.rows, word), colour);
}

void print_choices(const lookup::ChoicesOutcome& choices, const Report& report, std::ostream& out) {
  out << kChoicesLabel << '\n';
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
  object["rows"] = table.rows;
  const PreparedTable prepared =
      prepare_table(table.rows, lookup::highlight_word(report.mark_word, table.query_word));
  object["prepared"] = prepared.cells;
  auto highlights = nlohmann::json::array();
  for (const auto& row : prepared.highlights) {
    auto cells = nlohmann::json::array();
    for (const auto& spans : row)
      cells.push_back(spans_json(spans));
    highlights.push_back(std::move(cells));
  }
  object["highlights"] = std::move(highlights);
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
    err << kProgram << ": " << kNotFound << '\n';
  } else if (const auto* failure = std::get_if<lookup::FailureOutcome>(&outcome)) {
    err << kProgram << ": " << kFailure << terminal_safe(one_line(failure->description)) << '\n';
    if (const std::string sentence = lookup::failure_sentence(*failure); !sentence.empty())
      err << kProgram << ": " << sentence << '\n';
  } else {
    err << kProgram << ": " << kInputError << '\n';
  }
}

void print_json(const Report& report, std::ostream& out) {
  static constexpr const char* kKinds[] = {"table", "choices", "not_found", "failure",
                                           "input_error"};
  nlohmann::json object = {{"kind", kKinds[report.outcome.index()]},
                           {"query_word", report.query_word},
                           {"base_form", ""},
                           {"rows", nlohmann::json::array()},
                           {"prepared", nlohmann::json::array()},
                           {"highlights", nlohmann::json::array()},
                           {"items", nlohmann::json::array()},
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
  out << escape_json_controls(
             object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
      << '\n';
}

}  // namespace zorvek::cli
