#include "cli/terminal_text.h"

#include "unicode/unicode.h"

namespace zorvek::cli {

namespace {

// `text` with every character for which `unsafe` holds replaced by U+FFFD.
template <class Predicate>
std::string replaced_where(std::string_view text, Predicate unsafe) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = unicode::decode_utf8(text, pos);
    unicode::append_utf8(out, unsafe(c) ? unicode::kReplacementCharacter : c);
  }
  return out;
}

}  // namespace

bool reorders_or_hides(char32_t c) {
  // Default_Ignorable_Code_Point holds all bidi controls, ICU's answer
  // follows its Unicode version.
  return unicode::is_default_ignorable(c) || c == 0x2028 || c == 0x2029 ||
         (c >= 0xFFF9 && c <= 0xFFFB);
}

std::string terminal_safe(std::string_view text) {
  return replaced_where(text, [](char32_t c) { return unicode::is_control(c) || reorders_or_hides(c); });
}

std::string without_reordering(std::string_view text) {
  return replaced_where(text, reorders_or_hides);
}

std::string escape_json_controls(std::string_view json) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    // U+0080 to U+009F are the two bytes C2 80 to C2 9F in UTF-8.
    const bool c1 = byte == 0xC2 && i + 1 < json.size() &&
                    (static_cast<unsigned char>(json[i + 1]) & 0xE0) == 0x80;
    if (byte == 0x7F || c1) {
      const unsigned code = byte == 0x7F ? 0x7F : static_cast<unsigned char>(json[++i]);
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += json[i];
    }
  }
  return out;
}

}  // namespace zorvek::cli
