// What the speaker button says: the form the learner picked in the table, or
// else the base form as a word, without the hyphenation marks of its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// `picked_form` made speakable the same way (its hyphens kept) when it holds
// anything, else the spoken base form.
std::string spoken_text(std::string_view picked_form, std::string_view base_form);

}  // namespace zorvek::lookup
