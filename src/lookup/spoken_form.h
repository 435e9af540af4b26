// What the speaker button says: the form the learner picked in the table, or
// else the base form as a word, without the hyphenation marks of its line.
#pragma once

#include <string>
#include <string_view>

namespace zorvek::lookup {

// The base form as spoken: "ta-bul-ka" gives "tabulka". Hyphens (also the
// soft hyphen and the Unicode hyphen) are dropped and the text is trimmed.
std::string spoken_base_form(std::string_view base_form);

// `picked_form` trimmed when it holds anything, else the spoken base form.
std::string spoken_text(std::string_view picked_form, std::string_view base_form);

}  // namespace zorvek::lookup
