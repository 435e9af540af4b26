/*
 * Checks, decodes, repairs and classifies UTF-8 text and code points. The decoder does not refuse
 * malformed input: it gives a replacement character and moves on by at least one byte, so the
 * loops built on it always end. Conversion, counting and cutting by code points all step through
 * it and so agree on where characters begin. Most ASCII questions are answered inline, while ICU
 * supplies the properties and case mappings of other characters.
 */
#include "unicode/unicode.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zorvek::unicode {

namespace {

bool is_continuation(unsigned char byte, unsigned char lower, unsigned char upper) {
  return byte >= lower && byte <= upper;
}

}  // namespace

// The byte length of the character at `pos`, or 0 when it is malformed or cut off. `pos` must lie
// inside the text: past the end the lead reads as 0 and the answer would be 1.
std::size_t well_formed_utf8_length(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) {
    // A position past the end reads as 0, which is in no continuation range, so a cut-off sequence
    // fails without a bounds test of its own.
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  // The leads C0 and C1 are left out because they could only spell values below 0x80, which take
  // one byte.
  if (lead >= 0xC2 && lead <= 0xDF) return is_continuation(at(1), 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 a second byte below A0 would spell a value that fits in two bytes; after ED one
    // above 9F would spell a surrogate (ED A0 80 is U+D800).
    const unsigned char lower = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char upper = lead == 0xED ? 0x9F : 0xBF;
    return is_continuation(at(1), lower, upper) && is_continuation(at(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After F0 a second byte below 90 would spell a value that fits in three bytes; after F4 one
    // above 8F would pass U+10FFFF.
    const unsigned char lower = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char upper = lead == 0xF4 ? 0x8F : 0xBF;
    return is_continuation(at(1), lower, upper) && is_continuation(at(2), 0x80, 0xBF) &&
                   is_continuation(at(3), 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

bool is_well_formed_utf8(std::string_view text) {
  // The top bit of each of eight bytes. When none is set, all eight are ASCII and are passed in
  // one step; the mask is the same in each byte, so byte order does not matter.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::uint64_t word;
    if (text.size() - pos >= 8) {
      // Copying the bytes avoids a misaligned read, since `pos` can be any offset.
      std::memcpy(&word, text.data() + pos, 8);
      if ((word & kHighBits) == 0) {
        pos += 8;
        continue;
      }
    }
    const std::size_t length = well_formed_utf8_length(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// Reads one character and moves `pos` past the bytes it used; `pos` must lie inside the text. A
// broken sequence ends before the byte that does not fit: E2 41 gives a replacement character,
// then "A" on the next call. C0 80 gives two, as neither byte can lead.
char32_t decode_utf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  ++pos;
  if (lead < 0x80) return lead;

  // Number of continuation bytes and the allowed range of the first one,
  // which rules out overlong forms, surrogates and values above U+10FFFF.
  int needed = 0;
  unsigned char lower = 0x80, upper = 0xBF;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) lower = 0xA0;
    if (lead == 0xED) upper = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    value = lead & 0x07;
    if (lead == 0xF0) lower = 0x90;
    if (lead == 0xF4) upper = 0x8F;
  } else {
    return kReplacementCharacter;
  }

  for (int i = 0; i < needed; ++i) {
    if (pos >= text.size()) return kReplacementCharacter;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (!is_continuation(byte, lower, upper)) return kReplacementCharacter;  // byte not consumed
    // Only the first continuation byte has a narrowed range; the later ones may take any
    // continuation value.
    lower = 0x80;
    upper = 0xBF;
    // Each byte adds six bits: for "ž" (C5 BE) the value starts as 5, and 5 << 6 | 3E gives 17E.
    value = (value << 6) | (byte & 0x3F);
    ++pos;
  }
  return value;
}

// The reverse of decode_utf8(): 17E becomes C5 BE. The value is not checked here, so a surrogate
// or a value above U+10FFFF must not be passed in.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string sanitize_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Copy runs of ASCII straight through; decode the rest.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out += text[pos++];
      continue;
    }
    append_utf8(out, decode_utf8(text, pos));
  }
  return out;
}

std::u32string to_utf32(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is room enough.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();)
    out += decode_utf8(text, pos);
  return out;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text)
    append_utf8(out, c);
  return out;
}

std::size_t code_point_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count)
    decode_utf8(text, pos);
  return count;
}

// The result falls between characters and stops at the end of the text: for "žena", one code point
// gives 2 bytes and ten give 5.
std::size_t prefix_bytes(std::string_view text, std::size_t code_points) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < code_points && pos < text.size(); ++count)
    decode_utf8(text, pos);
  return pos;
}

// Each class answers ASCII on the spot and asks ICU only for the rest: the
// handbook's texts are mostly ASCII.

bool is_letter(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  // The mask has one bit per general category, so one test covers all kinds of letter. Combining
  // marks are not among them.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0;
}

bool is_decimal_digit(char32_t c) {
  if (c < 0x80) return c >= U'0' && c <= U'9';
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool is_connector_punctuation(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_CONNECTOR_PUNCTUATION;
}

bool is_default_ignorable(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool is_word_char(char32_t c) {
  if (c < 0x80) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           c == U'_';
  }
  // Outside ASCII, all number categories count, so "½" is a word character although
  // is_decimal_digit() turns it down.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

namespace {

// The byte length of the white-space character that ends `text`, or 0. Only
// the last three bytes are looked at: a byte that is not a continuation byte
// always starts a character when the text is decoded from the front, so a
// well-formed white-space sequence at the end is read the same both ways.
std::size_t trailing_white_space_length(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 0) return 0;
  const auto last = static_cast<unsigned char>(text[n - 1]);
  if (last < 0x80) return is_white_space(last) ? 1 : 0;
  // C2 leads a two-byte character, so the last two bytes settle the answer and the three-byte test
  // is not needed.
  if (n >= 2 && static_cast<unsigned char>(text[n - 2]) == 0xC2) {
    return (last == 0x85 || last == 0xA0) ? 2 : 0;  // U+0085, U+00A0
  }
  if (n >= 3) {
    std::size_t pos = n - 3;
    const char32_t c = decode_utf8(text, pos);
    // The decoder must have used all three bytes. When the text ends in "a" and "ž", it reads only
    // the "a", `pos` stops short of the end and nothing is trimmed.
    if (pos == n && is_white_space(c)) return 3;
  }
  return 0;
}

}  // namespace

std::string_view trim_ascii(std::string_view text) {
  constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kAsciiSpace);
  // Without this, substr() would throw for a text that is empty or all white space.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kAsciiSpace) - first + 1);
}

// Bytes from 0x80 up stay as they are, so multi-byte characters remain whole and "Ž" is not
// lowered.
std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    if (!is_white_space(decode_utf8(text, next))) break;
    // The start moves only past a character found to be white space, so the first other one is
    // kept whole.
    begin = next;
  }
  text.remove_prefix(begin);
  while (const std::size_t length = trailing_white_space_length(text)) {
    text.remove_suffix(length);
  }
  return text;
}

std::string to_lower(std::string_view text) {
  // Fast path: ASCII needs no ICU.
  bool ascii = true;
  for (char ch : text)
    ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  if (ascii) {
    std::string out(text);
    for (char& ch : out)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
  }

  // ICU's UTF-8 case mapping with the root locale gives the full lower-case
  // mapping (one character may become several).
  const std::string input = sanitize_utf8(text);
  // UTF-16 needs no more units than UTF-8 has bytes: "ž" takes two bytes and one unit, a four-byte
  // character two units. The extra unit leaves room for the terminator.
  std::vector<UChar> utf16(input.size() + 1);
  int32_t utf16_length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &utf16_length, input.data(),
                static_cast<int32_t>(input.size()), &status);
  if (U_FAILURE(status)) return input;

  // Lowering can lengthen the text: U+0130 becomes "i" and a combining dot. If the room were too
  // small, ICU would report an error and the input would be returned.
  std::vector<UChar> lowered(static_cast<std::size_t>(utf16_length) * 3 + 1);
  status = U_ZERO_ERROR;
  const int32_t lowered_length = u_strToLower(lowered.data(), static_cast<int32_t>(lowered.size()),
                                              utf16.data(), utf16_length, "", &status);
  if (U_FAILURE(status)) return input;

  // One UTF-16 unit becomes at most three bytes; a surrogate pair becomes four bytes for its two
  // units.
  std::string out(static_cast<std::size_t>(lowered_length) * 3 + 1, '\0');
  int32_t out_length = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &out_length, lowered.data(),
              lowered_length, &status);
  if (U_FAILURE(status)) return input;
  out.resize(static_cast<std::size_t>(out_length));
  return out;
}

// Folds one code point to exactly one, unlike to_lower(), so a folded text keeps its count of code
// points; "ß" stays "ß" and does not become "ss".
char32_t simple_fold(char32_t c) {
  if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

}  // namespace zorvek::unicode
