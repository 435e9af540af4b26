// The character reference states: "&name;", "&#123;" and "&#x7B;" in text,
// RCDATA and attribute values.
#include <algorithm>

#include "html/char_refs.h"
#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"
#include "unicode/unicode.h"

namespace zorvek::html::detail {

namespace {

// Numbers are saturated here, so that a reference with many digits stays
// "too large" instead of wrapping around.
constexpr std::uint32_t kTooLarge = 0x110000;

constexpr std::uint32_t hex_digit_value(char c) {
  if (is_ascii_digit(c)) return static_cast<std::uint32_t>(c - '0');
  return static_cast<std::uint32_t>(to_ascii_lower(c) - 'a' + 10);
}

}  // namespace

bool TokenizerImpl::in_attribute_value() const {
  return return_state_ == State::attribute_value_double_quoted ||
         return_state_ == State::attribute_value_single_quoted ||
         return_state_ == State::attribute_value_unquoted;
}

void TokenizerImpl::flush_reference_as_written() {
  if (in_attribute_value()) {
    append_range(attribute_value(), reference_start_, p_);
  } else {
    emit_input(reference_start_, p_);
  }
}

void TokenizerImpl::flush_reference_text(std::string_view text) {
  if (in_attribute_value()) {
    attribute_value().append(text);
  } else {
    emit_text(text);
  }
}

// Character reference state.
void TokenizerImpl::character_reference_state() {
  if (!at_end() && is_ascii_alphanumeric(*p_)) {
    state_ = State::named_character_reference;
  } else if (!at_end() && *p_ == '#') {
    ++p_;
    state_ = State::numeric_character_reference;
  } else {
    flush_reference_as_written();  // a lone '&'
    state_ = return_state_;
  }
}

// Named character reference state.
void TokenizerImpl::named_character_reference_state() {
  const NamedReference* match =
      longest_named_reference(std::string_view(p_, static_cast<std::size_t>(end_ - p_)));
  if (match == nullptr) {
    flush_reference_as_written();  // the '&'
    state_ = State::ambiguous_ampersand;
    return;
  }
  p_ += match->name.size();
  // In an attribute, a legacy reference without ';' that runs on into '=' or
  // a letter or digit is left as written: "?a=1&notit=2" keeps "&notit".
  const bool terminated = match->name.back() == ';';
  if (!terminated && in_attribute_value() && !at_end() &&
      (*p_ == '=' || is_ascii_alphanumeric(*p_))) {
    flush_reference_as_written();
  } else {
    flush_reference_text(match->utf8);
  }
  state_ = return_state_;
}

// Ambiguous ampersand state.
void TokenizerImpl::ambiguous_ampersand_state() {
  // Letters and digits after an '&' that names nothing are ordinary text.
  const char* run = p_;
  while (!at_end() && is_ascii_alphanumeric(*p_))
    ++p_;
  if (in_attribute_value()) {
    append_range(attribute_value(), run, p_);
  } else if (p_ != run) {
    emit_input(run, p_);
  }
  state_ = return_state_;
}

// Numeric character reference state.
void TokenizerImpl::numeric_character_reference_state() {
  reference_code_ = 0;
  if (!at_end() && (*p_ == 'x' || *p_ == 'X')) {
    ++p_;
    state_ = State::hexadecimal_character_reference_start;
  } else {
    state_ = State::decimal_character_reference_start;
  }
}

// Hexadecimal character reference start state.
void TokenizerImpl::hexadecimal_character_reference_start_state() {
  if (!at_end() && is_ascii_hex_digit(*p_)) {
    state_ = State::hexadecimal_character_reference;
    return;
  }
  flush_reference_as_written();  // "&#x" without digits
  state_ = return_state_;
}

// Decimal character reference start state.
void TokenizerImpl::decimal_character_reference_start_state() {
  if (!at_end() && is_ascii_digit(*p_)) {
    state_ = State::decimal_character_reference;
    return;
  }
  flush_reference_as_written();  // "&#" without digits
  state_ = return_state_;
}

// Hexadecimal character reference state.
void TokenizerImpl::hexadecimal_character_reference_state() {
  while (!at_end() && is_ascii_hex_digit(*p_)) {
    reference_code_ = std::min(reference_code_ * 16 + hex_digit_value(*p_), kTooLarge);
    ++p_;
  }
  if (!at_end() && *p_ == ';') ++p_;
  state_ = State::numeric_character_reference_end;
}

// Decimal character reference state.
void TokenizerImpl::decimal_character_reference_state() {
  while (!at_end() && is_ascii_digit(*p_)) {
    reference_code_ =
        std::min(reference_code_ * 10 + static_cast<std::uint32_t>(*p_ - '0'), kTooLarge);
    ++p_;
  }
  if (!at_end() && *p_ == ';') ++p_;
  state_ = State::numeric_character_reference_end;
}

// Numeric character reference end state.
void TokenizerImpl::numeric_character_reference_end_state() {
  std::string encoded;  // at most four bytes: no heap allocation
  unicode::append_utf8(encoded, numeric_reference_value(reference_code_));
  flush_reference_text(encoded);
  state_ = return_state_;
}

}  // namespace zorvek::html::detail
