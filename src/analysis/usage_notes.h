// Short Japanese notes on what each grammar term of the glossing table is
// for: a case's role, the question it answers and its commonest
// prepositions; a verb form's use; what singular and plural cover.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace zorvek::analysis {

struct UsageNote {
  std::string_view term;  // as written in CZ_JP_REGEX_RULES
  std::string_view note;  // plain text, Japanese
};

// One note for every term of CZ_JP_REGEX_RULES.
extern const std::array<UsageNote, 24> USAGE_NOTES;

// The note for `term`, a term of CZ_JP_REGEX_RULES; empty for any other text.
std::string_view usage_note(std::string_view term);

// The notes for the rules of CZ_JP_REGEX_RULES given by index (as
// gloss_cz_terms reports them), in that order.
std::vector<std::string_view> usage_notes_for(std::span<const std::size_t> glossed_rules);

}  // namespace zorvek::analysis
