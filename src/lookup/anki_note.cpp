/*
 * Fills the four fields of a note from a shown table and the page's texts. Cleaning and the tests
 * for emptiness work on plain text, and HTML escaping comes last.
 */
#include "lookup/anki_note.h"

#include "analysis/gender.h"
#include "analysis/text.h"
#include "lookup/messages.h"
#include "lookup/shown_line.h"
#include "lookup/shown_table.h"
#include "lookup/spoken_form.h"
#include "lookup/table_export.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

AnkiNote anki_note(const ShownRows& whole, std::string_view base_form, std::string_view gender,
                   std::string_view word) {
  std::string czech = spoken_base_form(analysis::_normalize_spaces(base_form));
  const std::string looked_up(unicode::trim(word));
  // Keeps the card's front filled when the page gives no base form.
  if (czech.empty()) czech = looked_up;
  // Tested before the prefix is added: a lone prefix would make the field non-empty, and the
  // card's back would show a gender block with nothing in it.
  const std::string shown_gender_text = analysis::shown_gender(shown_line(gender));
  return {
      .czech = html_escaped(czech),
      // A hostile table is bounded as the whole-table copy bounds it.
      .table = table_as_html(copied_table(whole).texts),
      .word = html_escaped(looked_up),
      .gender = shown_gender_text.empty()
                    ? std::string()
                    : html_escaped(std::string(messages::kGenderPrefix) + shown_gender_text),
  };
}

}  // namespace zorvek::lookup
