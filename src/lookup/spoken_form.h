// What the speaker button says: the form the learner picked in the table when
// it is Czech, or else the base form as a word, without the hyphenation marks
// of its line, or else the table's first form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/shown_table.h"

namespace zorvek::lookup {

// The most a speech service is sent at once, in code points. A word or a
// short phrase is all the speaker is for; a speech service takes a long text
// as one job and makes every other program's speech (a screen reader's
// among them) wait behind it.
inline constexpr std::size_t kMaxSpokenChars = 100;

// The base form as spoken: "ta-bul-ka" gives "tabulka". Hyphens (also the
// soft hyphen and the Unicode hyphen) and characters drawn as nothing are
// dropped, white space and controls read as one space, the ends trimmed,
// and a text over kMaxSpokenChars is cut at its last space within them.
std::string spoken_base_form(std::string_view base_form);

// Whether `text` is Czech as a Czech voice reads it: letters of the Czech
// alphabet, either case, in words joined by single spaces or hyphens. A
// Japanese term or a number picked in the table is not.
bool is_czech_text(std::string_view text);

// The first form of a table as shown: the first word of Czech letters in its
// first form cell (second row, second column: the nominative singular, or a
// verb's first form), or empty. What the speaker says for an entry whose
// page gives no base form.
std::string first_form(const ShownRows& rows);

// `picked_form` made speakable the same way (its hyphens kept) when it is
// Czech text, else the spoken base form, else `table_form` (first_form).
std::string spoken_text(std::string_view picked_form, std::string_view base_form,
                        std::string_view table_form = {});

}  // namespace zorvek::lookup
