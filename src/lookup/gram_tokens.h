// Finding the grammar tokens of GRAM_TOKENS in a cell's lower-cased text.
#pragma once

#include <cstdint>
#include <string_view>

namespace zorvek::lookup {

using GramTokenSet = std::uint16_t;  // bit i stands for GRAM_TOKENS[i]

// The tokens that occur in the lower-cased `cell` (full Unicode lower-case
// mapping), each once however often it occurs.
GramTokenSet gram_tokens_in_cell(std::string_view cell);

}  // namespace zorvek::lookup
