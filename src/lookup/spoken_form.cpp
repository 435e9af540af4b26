#include "lookup/spoken_form.h"

#include "unicode/unicode.h"

namespace zorvek::lookup {
namespace {

constexpr char32_t kSoftHyphen = 0x00AD;
constexpr char32_t kHyphen = 0x2010;

bool is_hyphenation_mark(char32_t c) {
  return c == U'-' || c == kSoftHyphen || c == kHyphen;
}

}  // namespace

std::string spoken_base_form(std::string_view base_form) {
  const std::string_view trimmed = unicode::trim(base_form);
  std::string spoken;
  spoken.reserve(trimmed.size());
  for (std::size_t pos = 0; pos < trimmed.size();) {
    const char32_t c = unicode::decode_utf8(trimmed, pos);
    if (!is_hyphenation_mark(c)) unicode::append_utf8(spoken, c);
  }
  return spoken;
}

std::string spoken_text(std::string_view picked_form, std::string_view base_form) {
  const std::string_view picked = unicode::trim(picked_form);
  if (!picked.empty()) return std::string(picked);
  return spoken_base_form(base_form);
}

}  // namespace zorvek::lookup
