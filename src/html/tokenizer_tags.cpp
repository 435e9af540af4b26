// The tag states: tag open, end tag open, tag name, the attribute states and
// the self-closing flag.
#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"

namespace zorvek::html::detail {

using namespace std::string_view_literals;

// Tag open state.
void TokenizerImpl::tag_open_state() {
  if (at_end()) {
    // p_ is just past the '<' that tag_start_ marks; with nothing after it, it is text and has to
    // go out before the end of file.
    emit_input(tag_start_, tag_start_ + 1);  // '<'
    return emit_end_of_file();
  }
  const char c = *p_;
  if (c == '!') {
    ++p_;
    state_ = State::markup_declaration_open;
  } else if (c == '/') {
    ++p_;
    state_ = State::end_tag_open;
  } else if (is_ascii_alpha(c)) {
    // The flag tells a start tag (false) from an end tag (true).
    start_tag_token(false);
    state_ = State::tag_name;
  } else if (c == '?') {
    comment_.clear();
    state_ = State::bogus_comment;
  } else {
    // In "a < b" the '<' becomes text and the space is left for the data state. Likewise "<<b>"
    // gives the text '<' and then a tag.
    emit_input(tag_start_, tag_start_ + 1);  // '<'
    state_ = State::data;
  }
}

// End tag open state.
void TokenizerImpl::end_tag_open_state() {
  if (at_end()) {
    emit_input(tag_start_, p_);  // "</"
    return emit_end_of_file();
  }
  const char c = *p_;
  if (is_ascii_alpha(c)) {
    start_tag_token(true);
    state_ = State::tag_name;
  } else if (c == '>') {
    ++p_;  // "</>" is dropped
    state_ = State::data;
  } else {
    // The character after "</" is not skipped here, and comment_ is emptied so that no earlier
    // comment's text remains in it.
    comment_.clear();
    state_ = State::bogus_comment;
  }
}

// Tag name state.
void TokenizerImpl::tag_name_state() {
  // '=' is no stop here, so "<a=b>" has the tag name "a=b".
  static constexpr StopSet kStop("\t\n\f />\0"sv, true);
  for (;;) {
    const char* run = p_;
    p_ = kStop.scan(p_, end_);
    append_range(tag_name_, run, p_);
    // A tag cut off by the end of the input never reaches emit_tag.
    if (at_end()) return emit_end_of_file();
    const char c = *p_++;
    switch (c) {
      case '\t':
      case '\n':
      case '\f':
      case ' ':
        state_ = State::before_attribute_name;
        return;
      case '/':
        state_ = State::self_closing_start_tag;
        return;
      case '>':
        // state_ is not assigned after emit_tag: the tree builder may switch the tokenizer while
        // it handles the tag, to RCDATA after "<title>" for example, and an assignment here would
        // undo that.
        return emit_tag();
      case '\0':
        tag_name_ += kReplacementUtf8;
        break;
      default:
        // The delimiters are handled above, so this takes the extra stops the flag on kStop asks
        // for; "DIV" is stored as "div".
        tag_name_ += to_ascii_lower(c);
    }
  }
}

// Before attribute name state.
void TokenizerImpl::before_attribute_name_state() {
  skip_spaces(p_, end_);
  // These are left unread for the after attribute name state, so "<a >" ends without an empty
  // attribute being started.
  if (at_end() || *p_ == '/' || *p_ == '>') {
    state_ = State::after_attribute_name;
    return;
  }
  start_attribute();
  // A leading '=' belongs to the name: "<a =b=c>" has the attribute "=b" with value "c". The
  // attribute name state would take it for the end of an empty name.
  if (*p_ == '=') {
    attribute_name() += '=';
    ++p_;
  }
  state_ = State::attribute_name;
}

// Attribute name state.
void TokenizerImpl::attribute_name_state() {
  static constexpr StopSet kStop("\t\n\f />=\0"sv, true);
  std::string& name = attribute_name();
  for (;;) {
    const char* run = p_;
    p_ = kStop.scan(p_, end_);
    append_range(name, run, p_);
    if (at_end()) break;
    const char c = *p_;
    // The delimiter stays unread because the after attribute name state tells these cases apart.
    if (is_tokenizer_space(c) || c == '/' || c == '>') break;
    ++p_;
    if (c == '=') {
      state_ = State::before_attribute_value;
      return;
    }
    if (c == '\0') {
      name += kReplacementUtf8;
    } else {
      name += to_ascii_lower(c);
    }
  }
  state_ = State::after_attribute_name;
}

// After attribute name state.
void TokenizerImpl::after_attribute_name_state() {
  skip_spaces(p_, end_);
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '/':
      ++p_;
      state_ = State::self_closing_start_tag;
      break;
    // Spaces before '=' do not detach the value: "width = 5" still sets the attribute named last.
    case '=':
      ++p_;
      state_ = State::before_attribute_value;
      break;
    case '>':
      ++p_;
      emit_tag();
      break;
    default:
      // Another name begins, so the previous attribute keeps whatever value it has; the character
      // is read by the attribute name state.
      start_attribute();
      state_ = State::attribute_name;
  }
}

// Before attribute value state.
void TokenizerImpl::before_attribute_value_state() {
  skip_spaces(p_, end_);
  if (at_end()) {
    // The unquoted state finds the same end of input and reports it.
    state_ = State::attribute_value_unquoted;
    return;
  }
  switch (*p_) {
    case '"':
      ++p_;
      state_ = State::attribute_value_double_quoted;
      break;
    case '\'':
      ++p_;
      state_ = State::attribute_value_single_quoted;
      break;
    case '>':
      ++p_;
      emit_tag();
      break;
    default:
      // The character is not consumed, so a leading '&' or NUL gets its usual treatment there.
      state_ = State::attribute_value_unquoted;
  }
}

// Attribute value (double-quoted) state and attribute value (single-quoted) state.
void TokenizerImpl::attribute_value_quoted_state(char quote) {
  static constexpr StopSet kStopDouble("\"&\0"sv);
  static constexpr StopSet kStopSingle("'&\0"sv);
  // Each set leaves out the other quote, so "it's" in double quotes is one value; '>' does not end
  // a quoted value either.
  const StopSet& stop = quote == '"' ? kStopDouble : kStopSingle;
  // The value is appended to and never cleared here, because this state is entered again after
  // each character reference: in "a&amp;b" the 'b' must join what is already there.
  std::string& value = attribute_value();
  for (;;) {
    const char* run = p_;
    p_ = stop.scan(p_, end_);
    append_range(value, run, p_);
    if (at_end()) return emit_end_of_file();
    const char c = *p_;
    if (c == quote) {
      ++p_;
      state_ = State::after_attribute_value_quoted;
      return;
    }
    if (c == '&') {
      reference_start_ = p_++;
      return_state_ = quote == '"' ? State::attribute_value_double_quoted
                                   : State::attribute_value_single_quoted;
      state_ = State::character_reference;
      return;
    }
    ++p_;  // NUL
    value += kReplacementUtf8;
  }
}

// Attribute value (unquoted) state.
void TokenizerImpl::attribute_value_unquoted_state() {
  // '/' is no stop, so "<a href=/x/>" has the value "/x/" and is not marked self-closing.
  static constexpr StopSet kStop("\t\n\f &>\0"sv);
  std::string& value = attribute_value();
  for (;;) {
    const char* run = p_;
    p_ = kStop.scan(p_, end_);
    append_range(value, run, p_);
    if (at_end()) return emit_end_of_file();
    const char c = *p_++;
    switch (c) {
      case '&':
        // p_ has already passed the '&', hence the step back.
        reference_start_ = p_ - 1;
        return_state_ = State::attribute_value_unquoted;
        state_ = State::character_reference;
        return;
      case '>':
        return emit_tag();
      case '\0':
        value += kReplacementUtf8;
        break;
      default:
        state_ = State::before_attribute_name;
        return;  // white space
    }
  }
}

// After attribute value (quoted) state.
void TokenizerImpl::after_attribute_value_quoted_state() {
  if (at_end()) return emit_end_of_file();
  const char c = *p_;
  if (is_tokenizer_space(c)) {
    ++p_;
    state_ = State::before_attribute_name;
  } else if (c == '/') {
    ++p_;
    state_ = State::self_closing_start_tag;
  } else if (c == '>') {
    ++p_;
    emit_tag();
  } else {
    // A missing space is tolerated: the character is left unread, and a="1"b="2" gives two
    // attributes.
    state_ = State::before_attribute_name;
  }
}

// Self closing start tag state.
void TokenizerImpl::self_closing_start_tag_state() {
  if (at_end()) return emit_end_of_file();
  if (*p_ == '>') {
    ++p_;
    // The flag has to be set before emit_tag to count for this tag.
    self_closing_ = true;
    emit_tag();
    return;
  }
  // A '/' without '>' right after it acts as a separator: "<a/b>" has the attribute "b", and "<br/
  // >" is not self-closing.
  state_ = State::before_attribute_name;
}

}  // namespace zorvek::html::detail
