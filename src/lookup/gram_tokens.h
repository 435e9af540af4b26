// Finding the grammar tokens of GRAM_TOKENS in a cell's lower-cased text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvek::lookup {

using GramTokenSet = std::uint16_t;  // bit i stands for GRAM_TOKENS[i]

// Appends to `out` the lower-cased `text`, character by character: every
// character gets its full Unicode lower-case mapping, except that a capital
// sigma always becomes σ (the word-final ς needs context). No grammar token
// holds either sigma, so for finding tokens the two are the same.
void lower_case_for_tokens(std::string_view text, std::string& out);

// The tokens that occur in the lower-cased `cell`, each once however often it
// occurs. `scratch` is a buffer the caller may reuse between cells.
GramTokenSet gram_tokens_in_cell(std::string_view cell, std::string& scratch);

}  // namespace zorvek::lookup
