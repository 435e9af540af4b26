// The escaped and double-escaped script data states: inside "<!--" in a
// script, "<script>" starts a region where "</script>" does not end the
// element until the matching "-->" or "</script>" is seen. All of it is text.
#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"

namespace zorvek::html::detail {

using namespace std::string_view_literals;

// Script data escape start state.
void TokenizerImpl::script_data_escape_start_state() {
  // For "<!--", script_data_less_than_sign_state has already emitted "<!"; this state and the next
  // check one '-' each and emit it as text.
  if (!at_end() && *p_ == '-') {
    emit_current();
    state_ = State::script_data_escape_start_dash;
    return;
  }
  // The character stays unread, so script data looks at it again: in "<!-<" the second '<' can
  // still begin an end tag. End of input is reported there too.
  state_ = State::script_data;
}

// Script data escape start dash state.
void TokenizerImpl::script_data_escape_start_dash_state() {
  if (!at_end() && *p_ == '-') {
    emit_current();
    // Counting the opening dashes as a dash pair means "<!-->" leaves the escape again at its '>'.
    state_ = State::script_data_escaped_dash_dash;
    return;
  }
  state_ = State::script_data;
}

// Script data escaped state.
void TokenizerImpl::script_data_escaped_state() {
  // The sv suffix keeps the embedded NUL in the set, where a plain C string would end before it.
  static constexpr StopSet kStop("-<\0"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '-':
      emit_current();
      state_ = State::script_data_escaped_dash;
      break;
    case '<':
      // The '<' is held back rather than emitted, because it may begin the end tag that closes the
      // script; tag_start_ lets later states emit it if it does not.
      tag_start_ = p_++;
      state_ = State::script_data_escaped_less_than_sign;
      break;
    default:  // NUL
      ++p_;
      emit_replacement_character();
  }
}

// Script data escaped dash state.
void TokenizerImpl::script_data_escaped_dash_state() {
  // The dashes that led here are already emitted, so no text is pending at the end of input.
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '-':
      emit_current();
      state_ = State::script_data_escaped_dash_dash;
      break;
    case '<':
      tag_start_ = p_++;
      state_ = State::script_data_escaped_less_than_sign;
      break;
    // A NUL breaks the dash sequence, so the dashes on either side of it do not add up to "-->".
    case '\0':
      ++p_;
      emit_replacement_character();
      state_ = State::script_data_escaped;
      break;
    default:
      emit_current();
      state_ = State::script_data_escaped;
  }
}

// Script data escaped dash dash state.
void TokenizerImpl::script_data_escaped_dash_dash_state() {
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    // The state is kept, so "--->" ends the escape just as "-->" does.
    case '-':
      emit_current();
      break;
    case '<':
      tag_start_ = p_++;
      state_ = State::script_data_escaped_less_than_sign;
      break;
    case '>':
      emit_current();
      // The script element is still open after "-->", so this returns to script data and not to
      // data.
      state_ = State::script_data;
      break;
    case '\0':
      ++p_;
      emit_replacement_character();
      state_ = State::script_data_escaped;
      break;
    default:
      emit_current();
      state_ = State::script_data_escaped;
  }
}

// Script data escaped less-than sign state.
void TokenizerImpl::script_data_escaped_less_than_sign_state() {
  if (!at_end() && *p_ == '/') {
    // "</" is not emitted yet: the end tag states either build a tag from it or emit it from
    // tag_start_.
    ++p_;
    state_ = State::script_data_escaped_end_tag_open;
    return;
  }
  emit_input(tag_start_, tag_start_ + 1);  // '<'
  if (!at_end() && is_ascii_alpha(*p_)) {
    // Without clearing, "<a <script>" would compare "ascript" and miss the match. The letter
    // itself stays unread for the next state to collect.
    temporary_buffer_.clear();
    state_ = State::script_data_double_escape_start;
    return;
  }
  // The next character is read afresh, so in "<-->" both dashes still count towards the end of the
  // escape.
  state_ = State::script_data_escaped;
}

// Script data double escape start state.
void TokenizerImpl::script_data_double_escape_start_state() {
  if (!at_end()) {
    const char c = *p_;
    // The name is compared once a delimiter follows, so "<scripts>" does not match. The delimiter
    // is text either way.
    if (is_tokenizer_space(c) || c == '/' || c == '>') {
      emit_current();
      state_ = temporary_buffer_ == "script" ? State::script_data_double_escaped
                                             : State::script_data_escaped;
      return;
    }
    if (is_ascii_alpha(c)) {
      // The buffer takes the lower-case letter for the comparison, while the text keeps the page's
      // spelling: "<SCRIPT>" matches and is emitted as written.
      temporary_buffer_ += to_ascii_lower(c);
      emit_current();
      return;
    }
  }
  // A digit, a dash or the end of input abandons the name without consuming anything; what was
  // read of it is already emitted.
  state_ = State::script_data_escaped;
}

// Script data double escaped state.
void TokenizerImpl::script_data_double_escaped_state() {
  static constexpr StopSet kStop("-<\0"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '-':
      emit_current();
      state_ = State::script_data_double_escaped_dash;
      break;
    case '<':
      // Unlike in the escaped state, '<' is emitted at once and tag_start_ is not set, since no
      // tag can start from here.
      emit_current();
      state_ = State::script_data_double_escaped_less_than_sign;
      break;
    default:  // NUL
      ++p_;
      emit_replacement_character();
  }
}

// Script data double escaped dash state.
void TokenizerImpl::script_data_double_escaped_dash_state() {
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '-':
      emit_current();
      state_ = State::script_data_double_escaped_dash_dash;
      break;
    case '<':
      emit_current();
      state_ = State::script_data_double_escaped_less_than_sign;
      break;
    case '\0':
      ++p_;
      emit_replacement_character();
      state_ = State::script_data_double_escaped;
      break;
    default:
      emit_current();
      state_ = State::script_data_double_escaped;
  }
}

// Script data double escaped dash dash state.
void TokenizerImpl::script_data_double_escaped_dash_dash_state() {
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '-':
      emit_current();
      break;
    case '<':
      emit_current();
      state_ = State::script_data_double_escaped_less_than_sign;
      break;
    case '>':
      emit_current();
      // "-->" leaves both levels in one step, so the next "</script>" ends the element.
      state_ = State::script_data;
      break;
    case '\0':
      ++p_;
      emit_replacement_character();
      state_ = State::script_data_double_escaped;
      break;
    default:
      emit_current();
      state_ = State::script_data_double_escaped;
  }
}

// Script data double escaped less-than sign state.
void TokenizerImpl::script_data_double_escaped_less_than_sign_state() {
  if (!at_end() && *p_ == '/') {
    // The buffer still holds "script" from the start of the region; it is emptied to collect the
    // name after "</".
    temporary_buffer_.clear();
    emit_current();
    state_ = State::script_data_double_escape_end;
    return;
  }
  // The '<' was emitted on the way here, so there is nothing to put back.
  state_ = State::script_data_double_escaped;
}

// Script data double escape end state.
void TokenizerImpl::script_data_double_escape_end_state() {
  if (!at_end()) {
    const char c = *p_;
    if (is_tokenizer_space(c) || c == '/' || c == '>') {
      emit_current();
      // A match goes up one level, not out of the script: in "<!--<script></script></script>" the
      // first end tag is text and the second closes the element.
      state_ = temporary_buffer_ == "script" ? State::script_data_escaped
                                             : State::script_data_double_escaped;
      return;
    }
    if (is_ascii_alpha(c)) {
      temporary_buffer_ += to_ascii_lower(c);
      emit_current();
      return;
    }
  }
  // The name was broken off, as by the '1' in "</script1>", so the region goes on and that
  // character is read again.
  state_ = State::script_data_double_escaped;
}

}  // namespace zorvek::html::detail
