#include "cli/json_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/outcome_traits.h"
#include "cli/terminal_text.h"
#include "lookup/shown_table.h"
#include "unicode/unicode.h"

namespace zorvek::cli {

namespace {

// The values that differ by kind of outcome; the rest stay empty.
struct JsonParts {
  std::string_view query_word = {};
  std::string_view base_form = {};
  std::string_view description = {};
  std::string_view gender = {};
  const analysis::TableRows* rows = nullptr;
  lookup::ShownRows shown = {};
  lookup::HiddenPart hidden = {};
  const std::vector<analysis::HomonymItem>* items = nullptr;
};

// One call operator per outcome type.
struct PartsOf {
  const Report& report;

  JsonParts operator()(const lookup::TableOutcome& table) const {
    const std::string word = analysis::highlight_word(report.mark_word, table.query_word);
    return {.query_word = table.query_word,
            .base_form = table.base_form,
            .gender = table.gender,
            .rows = &table.rows,
            .shown = lookup::shown_table(table.rows, word, report.view),
            .hidden = lookup::hidden_part(table.rows)};
  }
  JsonParts operator()(const lookup::ChoicesOutcome& choices) const {
    return {.query_word = report.query_word, .items = &choices.items};
  }
  JsonParts operator()(const lookup::NotFoundOutcome&) const {
    return {.query_word = report.query_word};
  }
  JsonParts operator()(const lookup::FailureOutcome& failure) const {
    return {.query_word = report.query_word, .description = failure.description};
  }
  JsonParts operator()(const lookup::InputErrorOutcome&) const {
    return {.query_word = report.query_word};
  }
};

// `text` as a JSON string, escaped by nlohmann::json; text from the command
// line may be ill-formed UTF-8 and is written with U+FFFD rather than
// failing.
std::string escaped(std::string_view text) {
  const nlohmann::json value = std::string(text);
  return escape_json_controls(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Escaping a long string whole would copy it three times over (into a json
// value, its dump and the escape of its controls): a hostile page's cell
// as big as the page, glossed, is several times the page. A well-formed
// string is escaped this many bytes at a time instead, each piece ending
// at the start of a character, which escapes every character as the whole
// would.
constexpr std::size_t kEscapedPieceBytes = 64 * 1024;

// One string.
void write_string(std::ostream& out, std::string_view text) {
  if (text.size() <= kEscapedPieceBytes || !unicode::is_well_formed_utf8(text)) {
    out << escaped(text);
    return;
  }
  out << '"';
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = std::min(text.size(), begin + kEscapedPieceBytes);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
      --end;
    const std::string piece = escaped(text.substr(begin, end - begin));
    // Without the quotes around each piece.
    out.write(piece.data() + 1, static_cast<std::streamsize>(piece.size() - 2));
    begin = end;
  }
  out << '"';
}

// A JSON array of `elements`, each written by `write_element`.
template <class Elements, class WriteElement>
void write_array(std::ostream& out, const Elements& elements, WriteElement write_element) {
  out << '[';
  bool first = true;
  for (const auto& element : elements) {
    if (!first) out << ',';
    first = false;
    write_element(element);
  }
  out << ']';
}

void write_strings(std::ostream& out, const std::vector<std::string>& texts) {
  write_array(out, texts, [&out](const std::string& text) { write_string(out, text); });
}

// An object's keys, each written with the separator it needs.
class ObjectWriter {
 public:
  explicit ObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }
  std::ostream& key(std::string_view name) {
    if (!first_) out_ << ',';
    first_ = false;
    out_ << '"' << name << "\":";
    return out_;
  }
  void end() { out_ << '}'; }

 private:
  std::ostream& out_;
  bool first_ = true;
};

void write_item(std::ostream& out, const analysis::HomonymItem& item) {
  ObjectWriter object(out);
  write_string(object.key("dotaz"), item.dotaz);
  write_string(object.key("id_value"), item.id_value);
  write_string(object.key("lemma_text"), item.lemma_text);
  object.end();
}

void write_items(std::ostream& out, const std::vector<analysis::HomonymItem>* items) {
  if (items == nullptr) {
    out << "[]";
    return;
  }
  write_array(out, *items, [&out](const analysis::HomonymItem& item) { write_item(out, item); });
}

void write_rows(std::ostream& out, const analysis::TableRows* rows) {
  if (rows == nullptr) {
    out << "[]";
    return;
  }
  write_array(out, *rows, [&out](const std::vector<std::string>& row) { write_strings(out, row); });
}

// An array of the shown rows, each an array of what `write_cell` writes for
// each of its cells.
template <class WriteCell>
void write_per_cell(std::ostream& out, const lookup::ShownRows& shown, WriteCell write_cell) {
  write_array(out, shown, [&](const std::vector<lookup::ShownCell>& row) {
    write_array(out, row, write_cell);
  });
}

// The shown cells' prepared texts, row by row.
void write_prepared(std::ostream& out, const lookup::ShownRows& shown) {
  write_per_cell(out, shown,
                 [&out](const lookup::ShownCell& cell) { write_string(out, cell.text); });
}

// Each shown cell's highlights as [begin, end] code-point pairs.
void write_highlights(std::ostream& out, const lookup::ShownRows& shown) {
  write_per_cell(out, shown, [&out](const lookup::ShownCell& cell) {
    write_array(out, cell.highlights, [&out](const analysis::CodePointSpan& span) {
      out << '[' << span.begin << ',' << span.end << ']';
    });
  });
}

// Each shown cell's usage notes (a heading's grammar terms; empty elsewhere).
void write_notes(std::ostream& out, const lookup::ShownRows& shown) {
  write_per_cell(out, shown, [&out](const lookup::ShownCell& cell) {
    write_array(out, cell.notes, [&out](std::string_view note) { write_string(out, note); });
  });
}

// What the whole view shows of a table and what it leaves out.
void write_shown(std::ostream& out, const JsonParts& parts) {
  ObjectWriter object(out);
  object.key("columns") << (parts.shown.empty() ? 0 : parts.shown.front().size());
  object.key("hidden_columns") << parts.hidden.cols;
  object.key("hidden_rows") << parts.hidden.rows;
  object.key("rows") << parts.shown.size();
  write_string(object.key("view"), "whole");
  object.end();
}

}  // namespace

void print_json(const Report& report, std::ostream& out) {
  const JsonParts parts = std::visit(PartsOf{report}, report.outcome);
  ObjectWriter object(out);
  write_string(object.key("base_form"), parts.base_form);
  write_string(object.key("description"), parts.description);
  write_string(object.key("gender"), parts.gender);
  write_highlights(object.key("highlights"), parts.shown);
  write_items(object.key("items"), parts.items);
  write_string(object.key("kind"), traits(report.outcome).json_kind);
  write_notes(object.key("notes"), parts.shown);
  write_prepared(object.key("prepared"), parts.shown);
  write_string(object.key("query_word"), parts.query_word);
  write_rows(object.key("rows"), parts.rows);
  // Only --all says what is shown, so that the usual report stays as it was.
  if (report.view == lookup::TableView::whole) write_shown(object.key("shown"), parts);
  write_strings(object.key("suggestions"), suggestions(report.outcome));
  object.end();
  out << '\n';
}

}  // namespace zorvek::cli
