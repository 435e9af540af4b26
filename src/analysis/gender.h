// A noun's grammatical gender as its page states it ("rod: ž."), and how it
// is shown to a Japanese reader.
#pragma once

#include <string>
#include <string_view>

#include "html/document.h"

namespace zorvek::analysis {

// What follows "rod:" in the first "polozky" paragraph whose spaced text
// starts with "rod:", trimmed; empty without such a paragraph. Pages give it
// in a paragraph of its own after the one with the hyphenation. Never fails.
std::string extract_gender(const html::Document& doc);

// The gender with its Japanese name behind it ("ž.（女性）"); a gender of any
// other wording stands as it is, spaces evened out. Empty for empty.
std::string shown_gender(std::string_view gender);

}  // namespace zorvek::analysis
