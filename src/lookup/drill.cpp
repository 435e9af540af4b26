/*
 * Splits a cell's text into the forms it accepts and checks a typed answer against them.
 * drill_forms is the one place that decides what a form is, so the choice of cells and the judging
 * of answers agree.
 */
#include "lookup/drill.h"

#include <unicode/errorcode.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "unicode/unicode.h"

namespace zorvek::lookup {
namespace {

// `text` in normalisation form C; `text` itself when ICU cannot do it.
std::string nfc(std::string_view text) {
  icu::ErrorCode status;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  if (status.isFailure()) return std::string(text);
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const icu::UnicodeString composed = normalizer->normalize(source, status);
  if (status.isFailure()) return std::string(text);
  std::string out;
  composed.toUTF8String(out);
  return out;
}

// Both separators are ASCII, so testing single bytes cannot hit the middle of a UTF-8 character.
bool is_form_separator(char c) {
  return c == ',' || c == '/';
}

}  // namespace

bool is_drill_cell(int row, int col, std::string_view cell_text) {
  // A cell of separators and white space alone holds no form to ask for.
  return row > 0 && col > 0 && !drill_forms(cell_text).empty();
}

std::vector<std::string> drill_forms(std::string_view cell_text) {
  std::vector<std::string> forms;
  std::size_t start = 0;
  // For "a, b" the pieces are bytes 0 to 1 and 2 to 4; start then becomes 5, past the size of 4,
  // and the loop ends. A start equal to the size is still valid: it is the empty piece after a
  // trailing separator, which is dropped.
  while (start <= cell_text.size()) {
    const auto separator = std::find_if(cell_text.begin() + static_cast<std::ptrdiff_t>(start),
                                        cell_text.end(), is_form_separator);
    const std::size_t end = static_cast<std::size_t>(separator - cell_text.begin());
    const std::string_view form = unicode::trim(cell_text.substr(start, end - start));
    if (!form.empty()) forms.emplace_back(form);
    start = end + 1;
  }
  return forms;
}

bool is_right_answer(std::string_view cell_text, std::string_view answer) {
  const std::string typed = nfc(unicode::trim(answer));
  if (typed.empty()) return false;
  // Since forms are split at separators, an answer that lists two of them, such as "a, b", matches
  // none.
  const std::vector<std::string> forms = drill_forms(cell_text);
  return std::any_of(forms.begin(), forms.end(),
                     [&typed](const std::string& form) { return nfc(form) == typed; });
}

}  // namespace zorvek::lookup
