// Character classes and UTF-8 helpers shared by the parser and the text rules.
//
// zorvek has its own idea of white space (exactly 29 characters, below) and of
// word characters, so these are written out here instead of borrowing the C
// library's or a regex engine's. Everything takes and returns UTF-8; lengths
// and offsets that reach the user count code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvek::unicode {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `text[pos]` and moves `pos` past it.
// Ill-formed input yields U+FFFD for each maximal ill-formed subpart, as the
// WHATWG UTF-8 decoder does. `pos` must be less than `text.size()`.
char32_t decode_utf8(std::string_view text, std::size_t& pos);

// Length of the well-formed UTF-8 sequence that starts at `text[pos]` (1
// for ASCII), or 0 when the bytes there are ill-formed: no overlong forms,
// no surrogates, nothing above U+10FFFF. `pos` must be less than the size.
std::size_t well_formed_utf8_length(std::string_view text, std::size_t pos);

// Whether all of `text` is well-formed UTF-8; runs of ASCII are checked
// eight bytes at a time.
bool is_well_formed_utf8(std::string_view text);

// Appends the UTF-8 form of `c` (which must be a scalar value) to `out`.
void append_utf8(std::string& out, char32_t c);

// Returns `text` with every ill-formed sequence replaced by U+FFFD.
std::string sanitize_utf8(std::string_view text);

std::u32string to_utf32(std::string_view text);
std::string to_utf8(std::u32string_view text);
std::size_t code_point_count(std::string_view text);
// The bytes that the first `code_points` code points of `text` take, counted
// as code_point_count counts them; the whole size when it has fewer.
std::size_t prefix_bytes(std::string_view text, std::size_t code_points);

// U+0009..U+000D, U+001C..U+001F, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
constexpr bool is_white_space(char32_t c) {
  if (c <= 0x20) return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F) || c == 0x20;
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_letter(char32_t c);                 // general category L
bool is_decimal_digit(char32_t c);          // general category Nd
bool is_connector_punctuation(char32_t c);  // general category Pc
bool is_word_char(char32_t c);              // L, N (any number) or '_'
// The C0 controls (U+0000 to U+001F), DEL and the C1 controls (U+0080 to
// U+009F).
constexpr bool is_control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
// The bidi controls: the embeddings, overrides and isolates (U+202A to
// U+202E, U+2066 to U+2069) and the marks U+200E, U+200F and U+061C.
constexpr bool is_bidi_control(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}
// Unicode's Default_Ignorable_Code_Point: characters a renderer draws as
// nothing (zero-width characters, bidi controls, variation selectors, tag
// characters, Hangul fillers, the soft hyphen, ...).
bool is_default_ignorable(char32_t c);

// Trims the 29 white-space characters from both ends.
std::string_view trim(std::string_view text);
// Trims ASCII white space (space, tab, LF, VT, FF, CR) from both ends, as
// protocol fields such as HTTP headers want.
std::string_view trim_ascii(std::string_view text);
// Lower-cases A-Z only, as protocol names (charsets, media types) want.
std::string ascii_lower(std::string_view text);

// Full Unicode lower-case mapping (root locale), e.g. "ŘÍČ" -> "říč".
std::string to_lower(std::string_view text);

// Simple (one-to-one) Unicode case folding of one character.
char32_t simple_fold(char32_t c);

}  // namespace zorvek::unicode
