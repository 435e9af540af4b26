// Markup declarations, comments and bogus comments ("<?...>", "</ ...>",
// malformed "<!...>" and CDATA sections outside foreign content).
#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"

namespace zorvek::html::detail {

using namespace std::string_view_literals;

namespace {

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view lower_prefix) {
  if (text.size() < lower_prefix.size()) return false;
  for (std::size_t i = 0; i < lower_prefix.size(); ++i) {
    if (to_ascii_lower(text[i]) != lower_prefix[i]) return false;
  }
  return true;
}

}  // namespace

// Markup declaration open state.
void TokenizerImpl::markup_declaration_open_state() {
  const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
  comment_.clear();
  if (rest.starts_with("--")) {
    p_ += 2;
    state_ = State::comment_start;
  } else if (starts_with_ignoring_ascii_case(rest, "doctype")) {
    p_ += 7;
    state_ = State::doctype;
  } else if (rest.starts_with("[CDATA[")) {
    // The tree zorvek builds has no foreign (SVG, MathML) content, where
    // CDATA sections are real; in HTML content one is a bogus comment.
    p_ += 7;
    comment_ = "[CDATA[";
    state_ = State::bogus_comment;
  } else {
    state_ = State::bogus_comment;
  }
}

// Bogus comment state.
void TokenizerImpl::bogus_comment_state() {
  static constexpr StopSet kStop(">\0"sv);
  for (;;) {
    const char* run = p_;
    p_ = kStop.scan(p_, end_);
    append_range(comment_, run, p_);
    if (at_end()) {
      emit_comment();
      return emit_end_of_file();
    }
    if (*p_++ == '>') {
      state_ = State::data;
      return emit_comment();
    }
    comment_ += kReplacementUtf8;  // NUL
  }
}

// Comment start state.
void TokenizerImpl::comment_start_state() {
  if (!at_end() && *p_ == '-') {
    ++p_;
    state_ = State::comment_start_dash;
  } else if (!at_end() && *p_ == '>') {
    ++p_;  // "<!-->"
    state_ = State::data;
    emit_comment();
  } else {
    state_ = State::comment;
  }
}

// Comment start dash state.
void TokenizerImpl::comment_start_dash_state() {
  if (at_end()) {
    emit_comment();
    return emit_end_of_file();
  }
  if (*p_ == '-') {
    ++p_;
    state_ = State::comment_end;
  } else if (*p_ == '>') {
    ++p_;  // "<!--->"
    state_ = State::data;
    emit_comment();
  } else {
    comment_ += '-';
    state_ = State::comment;
  }
}

// Comment state.
void TokenizerImpl::comment_state() {
  static constexpr StopSet kStop("<-\0"sv);
  for (;;) {
    const char* run = p_;
    p_ = kStop.scan(p_, end_);
    append_range(comment_, run, p_);
    if (at_end()) {
      emit_comment();
      return emit_end_of_file();
    }
    switch (*p_++) {
      case '<':
        comment_ += '<';
        state_ = State::comment_less_than_sign;
        return;
      case '-':
        state_ = State::comment_end_dash;
        return;
      default:
        comment_ += kReplacementUtf8;  // NUL
    }
  }
}

// Comment less-than sign state.
void TokenizerImpl::comment_less_than_sign_state() {
  if (!at_end() && *p_ == '!') {
    comment_ += *p_++;
    state_ = State::comment_less_than_sign_bang;
  } else if (!at_end() && *p_ == '<') {
    comment_ += *p_++;
  } else {
    state_ = State::comment;
  }
}

// Comment less-than sign bang state.
void TokenizerImpl::comment_less_than_sign_bang_state() {
  if (!at_end() && *p_ == '-') {
    ++p_;
    state_ = State::comment_less_than_sign_bang_dash;
  } else {
    state_ = State::comment;
  }
}

// Comment less-than sign bang dash state.
void TokenizerImpl::comment_less_than_sign_bang_dash_state() {
  if (!at_end() && *p_ == '-') {
    ++p_;
    state_ = State::comment_less_than_sign_bang_dash_dash;
  } else {
    state_ = State::comment_end_dash;
  }
}

// Comment less-than sign bang dash dash state.
void TokenizerImpl::comment_less_than_sign_bang_dash_dash_state() {
  // "<!--" nested in a comment is only an error; what follows is read as a
  // comment end either way.
  state_ = State::comment_end;
}

// Comment end dash state.
void TokenizerImpl::comment_end_dash_state() {
  if (at_end()) {
    emit_comment();
    return emit_end_of_file();
  }
  if (*p_ == '-') {
    ++p_;
    state_ = State::comment_end;
  } else {
    comment_ += '-';
    state_ = State::comment;
  }
}

// Comment end state.
void TokenizerImpl::comment_end_state() {
  if (at_end()) {
    emit_comment();
    return emit_end_of_file();
  }
  switch (*p_) {
    case '>':
      ++p_;
      state_ = State::data;
      emit_comment();
      break;
    case '!':
      ++p_;
      state_ = State::comment_end_bang;
      break;
    case '-':
      ++p_;
      comment_ += '-';
      break;
    default:
      comment_ += "--";
      state_ = State::comment;
  }
}

// Comment end bang state.
void TokenizerImpl::comment_end_bang_state() {
  if (at_end()) {
    emit_comment();
    return emit_end_of_file();
  }
  if (*p_ == '-') {
    ++p_;
    comment_ += "--!";
    state_ = State::comment_end_dash;
  } else if (*p_ == '>') {
    ++p_;
    state_ = State::data;
    emit_comment();
  } else {
    comment_ += "--!";
    state_ = State::comment;
  }
}

}  // namespace zorvek::html::detail
