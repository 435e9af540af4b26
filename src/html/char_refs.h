// Character reference tables: the named references of HTML and the rules that
// turn a numeric reference's number into a character.
#pragma once

#include <cstdint>
#include <string_view>

namespace zorvek::html::detail {

struct NamedReference {
  std::string_view name;  // without the leading '&'; ends in ';' unless legacy
  std::string_view utf8;  // the replacement text (one or two code points)
};

// The longest name in the table that `text` starts with, or nullptr when no
// name matches. `text` is the input right after the '&'.
const NamedReference* longest_named_reference(std::string_view text);

// The character a numeric reference with the number `code` stands for: zero,
// surrogates and values beyond U+10FFFF become U+FFFD, and 0x80..0x9F map
// through the windows-1252 table as browsers do. `code` is saturated by the
// caller, so any value above 0x10FFFF means "too large".
char32_t numeric_reference_value(std::uint32_t code);

}  // namespace zorvek::html::detail
