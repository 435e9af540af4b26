// The DOCTYPE states: name, PUBLIC and SYSTEM keywords and identifiers,
// force-quirks and the bogus DOCTYPE.
#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"

namespace zorvek::html::detail {

using namespace std::string_view_literals;

namespace {

// Matches a keyword at `p` without regard to ASCII case. `upper_keyword` must consist of
// upper-case letters, because the lower-case form is found by adding 32: 'P' is 80 and 'p' is 112.
// What follows the keyword is not looked at, so "PUBLICx" matches too.
bool next_is_keyword(const char* p, const char* end, std::string_view upper_keyword) {
  // Checked before the loop, which reads one input byte per keyword letter and has no end test of
  // its own.
  if (static_cast<std::size_t>(end - p) < upper_keyword.size()) return false;
  for (char k : upper_keyword) {
    const char c = *p++;
    if (c != k && c != k + 32) return false;
  }
  return true;
}

}  // namespace

// Shared exit for input that ends inside a DOCTYPE. The token goes out before the end of file, and
// callers must have run start_doctype() first.
void TokenizerImpl::doctype_end_of_file() {
  doctype_.force_quirks = true;
  emit_doctype();
  emit_end_of_file();
}

// DOCTYPE state.
void TokenizerImpl::doctype_state() {
  if (at_end()) {
    // This early exit comes before before_doctype_name_state(), which otherwise starts the token.
    start_doctype();
    return doctype_end_of_file();
  }
  // Takes one space at most; the next state skips the rest. Without a space, as in
  // "<!DOCTYPEhtml>", the character stays unread and becomes the first of the name.
  if (is_tokenizer_space(*p_)) ++p_;
  state_ = State::before_doctype_name;
}

// Before DOCTYPE name state.
void TokenizerImpl::before_doctype_name_state() {
  skip_spaces(p_, end_);
  // Precedes each exit below, since all of them write to or emit `doctype_`.
  start_doctype();
  if (at_end()) return doctype_end_of_file();
  const char c = *p_++;
  if (c == '>') {
    doctype_.force_quirks = true;
    state_ = State::data;
    return emit_doctype();
  }
  // The character just consumed belongs to the name, so from here on the name has at least one
  // character.
  doctype_.has_name = true;
  if (c == '\0') {
    doctype_.name += kReplacementUtf8;
  } else {
    doctype_.name += to_ascii_lower(c);
  }
  state_ = State::doctype_name;
}

// DOCTYPE name state.
void TokenizerImpl::doctype_name_state() {
  // Upper-case letters stop the scan because they must be lowered one by one. After the first
  // letter, "html" appends "tml" in one piece, while "HTML" stops at 'T', 'M' and 'L' in turn. The
  // sv suffix keeps the NUL in the set.
  static constexpr StopSet kStop("\t\n\f >\0"sv, true);
  for (;;) {
    const char* run = p_;
    p_ = kStop.scan(p_, end_);
    append_range(doctype_.name, run, p_);
    if (at_end()) return doctype_end_of_file();
    const char c = *p_++;
    if (is_tokenizer_space(c)) {
      state_ = State::after_doctype_name;
      return;
    }
    if (c == '>') {
      state_ = State::data;
      return emit_doctype();
    }
    if (c == '\0') {
      doctype_.name += kReplacementUtf8;
    } else {
      // Only upper-case letters get here; the other stop bytes are handled above.
      doctype_.name += to_ascii_lower(c);
    }
  }
}

// After DOCTYPE name state.
void TokenizerImpl::after_doctype_name_state() {
  skip_spaces(p_, end_);
  if (at_end()) return doctype_end_of_file();
  if (*p_ == '>') {
    ++p_;
    state_ = State::data;
    return emit_doctype();
  }
  if (next_is_keyword(p_, end_, "PUBLIC")) {
    p_ += 6;
    state_ = State::after_doctype_public_keyword;
  } else if (next_is_keyword(p_, end_, "SYSTEM")) {
    p_ += 6;
    state_ = State::after_doctype_system_keyword;
  } else {
    doctype_.force_quirks = true;
    state_ = State::bogus_doctype;
  }
}

// Creates the identifier and picks the state that reads up to the matching `quote`. The opening
// quote must already be consumed.
void TokenizerImpl::begin_doctype_identifier(bool is_public, char quote) {
  if (is_public) {
    // Makes the identifier present but empty, so that PUBLIC "" differs from a missing identifier.
    // doctype_identifier_state() dereferences the optional and relies on this.
    doctype_.public_id.emplace();
    state_ = quote == '"' ? State::doctype_public_identifier_double_quoted
                          : State::doctype_public_identifier_single_quoted;
  } else {
    doctype_.system_id.emplace();
    state_ = quote == '"' ? State::doctype_system_identifier_double_quoted
                          : State::doctype_system_identifier_single_quoted;
  }
}

// After DOCTYPE public keyword state and after DOCTYPE system keyword state.
//
// After "PUBLIC" or "SYSTEM": white space leads to the identifier; a quote
// right after the keyword is an error but starts the identifier all the same.
void TokenizerImpl::after_doctype_keyword_state(State before_identifier_state) {
  // The one argument serves both as the state to enter after white space and as the sign of which
  // identifier follows.
  const bool is_public = before_identifier_state == State::before_doctype_public_identifier;
  if (at_end()) return doctype_end_of_file();
  const char c = *p_;
  if (is_tokenizer_space(c)) {
    ++p_;
    state_ = before_identifier_state;
  } else if (c == '"' || c == '\'') {
    ++p_;
    begin_doctype_identifier(is_public, c);
  } else if (c == '>') {
    ++p_;
    doctype_.force_quirks = true;
    state_ = State::data;
    emit_doctype();
  } else {
    doctype_.force_quirks = true;
    // The offending character is left unread; bogus_doctype_state() skips it with the rest.
    state_ = State::bogus_doctype;
  }
}

// Before DOCTYPE public identifier state and before DOCTYPE system identifier state.
void TokenizerImpl::before_doctype_identifier_state(bool is_public) {
  skip_spaces(p_, end_);
  if (at_end()) return doctype_end_of_file();
  const char c = *p_;
  if (c == '"' || c == '\'') {
    ++p_;
    begin_doctype_identifier(is_public, c);
  } else if (c == '>') {
    ++p_;
    doctype_.force_quirks = true;
    state_ = State::data;
    emit_doctype();
  } else {
    doctype_.force_quirks = true;
    state_ = State::bogus_doctype;
  }
}

// DOCTYPE public and system identifier states, double- and single-quoted.
void TokenizerImpl::doctype_identifier_state(bool is_public, char quote) {
  static constexpr StopSet kStopDouble("\">\0"sv);
  static constexpr StopSet kStopSingle("'>\0"sv);
  // The other kind of quote is not a stop byte, so "it's" in double quotes is read whole.
  const StopSet& stop = quote == '"' ? kStopDouble : kStopSingle;
  std::string& identifier = is_public ? *doctype_.public_id : *doctype_.system_id;
  for (;;) {
    const char* run = p_;
    p_ = stop.scan(p_, end_);
    append_range(identifier, run, p_);
    if (at_end()) return doctype_end_of_file();
    const char c = *p_++;
    if (c == quote) {
      state_ = is_public ? State::after_doctype_public_identifier
                         : State::after_doctype_system_identifier;
      return;
    }
    // A '>' ends the DOCTYPE even inside the quotes: PUBLIC "a> emits the public identifier "a"
    // with force-quirks set.
    if (c == '>') {
      doctype_.force_quirks = true;
      state_ = State::data;
      return emit_doctype();
    }
    identifier += kReplacementUtf8;  // NUL
  }
}

// After DOCTYPE public identifier state.
void TokenizerImpl::after_doctype_public_identifier_state() {
  if (at_end()) return doctype_end_of_file();
  const char c = *p_;
  if (is_tokenizer_space(c)) {
    ++p_;
    state_ = State::between_doctype_public_and_system_identifiers;
  } else if (c == '>') {
    ++p_;
    state_ = State::data;
    emit_doctype();
  } else if (c == '"' || c == '\'') {
    ++p_;
    // A quote directly after the public identifier, as in "a""b", opens the system identifier and
    // leaves force-quirks unchanged.
    begin_doctype_identifier(false, c);
  } else {
    doctype_.force_quirks = true;
    state_ = State::bogus_doctype;
  }
}

// Between DOCTYPE public and system identifiers state.
void TokenizerImpl::between_doctype_public_and_system_identifiers_state() {
  skip_spaces(p_, end_);
  if (at_end()) return doctype_end_of_file();
  const char c = *p_;
  if (c == '>') {
    ++p_;
    state_ = State::data;
    emit_doctype();
  } else if (c == '"' || c == '\'') {
    ++p_;
    begin_doctype_identifier(false, c);
  } else {
    // Text other than a quoted system identifier, such as the x in PUBLIC "a" x, does set
    // force-quirks, unlike text after the system identifier.
    doctype_.force_quirks = true;
    state_ = State::bogus_doctype;
  }
}

// After DOCTYPE system identifier state.
void TokenizerImpl::after_doctype_system_identifier_state() {
  skip_spaces(p_, end_);
  if (at_end()) return doctype_end_of_file();
  if (*p_ == '>') {
    ++p_;
    state_ = State::data;
    return emit_doctype();
  }
  // Trailing garbage is an error that does not set force-quirks.
  state_ = State::bogus_doctype;
}

// Bogus DOCTYPE state.
void TokenizerImpl::bogus_doctype_state() {
  static constexpr StopSet kStop(">"sv);
  // Everything up to the first '>' is dropped, and quotes do not protect a '>' here.
  p_ = kStop.scan(p_, end_);
  if (at_end()) {
    // Does not go through doctype_end_of_file(), which would set force-quirks. The flag keeps the
    // value it had on entry: false after SYSTEM "a" x, true after an unknown keyword.
    emit_doctype();
    return emit_end_of_file();
  }
  ++p_;
  state_ = State::data;
  emit_doctype();
}

}  // namespace zorvek::html::detail
