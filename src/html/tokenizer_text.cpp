// The text states: data, RCDATA, RAWTEXT, script data, PLAINTEXT and CDATA
// sections, with the "appropriate end tag" states that end the raw ones.
#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"

namespace zorvek::html::detail {

using namespace std::string_view_literals;

// Data state.
void TokenizerImpl::data_state() {
  // NUL is passed on unchanged in data; the tree builder decides about it.
  static constexpr StopSet kStop("<&"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  if (*p_ == '<') {
    tag_start_ = p_++;
    state_ = State::tag_open;
  } else {
    reference_start_ = p_++;
    return_state_ = State::data;
    state_ = State::character_reference;
  }
}

// RCDATA state.
void TokenizerImpl::rcdata_state() {
  static constexpr StopSet kStop("<&\0"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  switch (*p_) {
    case '<':
      tag_start_ = p_++;
      state_ = State::rcdata_less_than_sign;
      break;
    case '&':
      reference_start_ = p_++;
      return_state_ = State::rcdata;
      state_ = State::character_reference;
      break;
    default:  // NUL
      ++p_;
      emit_replacement_character();
  }
}

// RAWTEXT state.
void TokenizerImpl::rawtext_state() {
  raw_text_run(State::rawtext_less_than_sign);
}

// Script data state.
void TokenizerImpl::script_data_state() {
  raw_text_run(State::script_data_less_than_sign);
}

// RAWTEXT and script data read alike: a run of text up to '<', which moves
// to `less_than_sign`, or NUL, which becomes U+FFFD.
void TokenizerImpl::raw_text_run(State less_than_sign) {
  static constexpr StopSet kStop("<\0"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  if (*p_ == '<') {
    tag_start_ = p_++;
    state_ = less_than_sign;
  } else {
    ++p_;
    emit_replacement_character();
  }
}

// PLAINTEXT state.
void TokenizerImpl::plaintext_state() {
  static constexpr StopSet kStop("\0"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  ++p_;
  emit_replacement_character();
}

// RCDATA less-than sign state.
void TokenizerImpl::rcdata_less_than_sign_state() {
  if (!at_end() && *p_ == '/') {
    ++p_;
    state_ = State::rcdata_end_tag_open;
    return;
  }
  emit_input(tag_start_, tag_start_ + 1);
  state_ = State::rcdata;
}

// RAWTEXT less-than sign state.
void TokenizerImpl::rawtext_less_than_sign_state() {
  if (!at_end() && *p_ == '/') {
    ++p_;
    state_ = State::rawtext_end_tag_open;
    return;
  }
  emit_input(tag_start_, tag_start_ + 1);
  state_ = State::rawtext;
}

// Script data less-than sign state.
void TokenizerImpl::script_data_less_than_sign_state() {
  if (!at_end() && *p_ == '/') {
    ++p_;
    state_ = State::script_data_end_tag_open;
  } else if (!at_end() && *p_ == '!') {
    ++p_;
    emit_input(tag_start_, p_);  // "<!"
    state_ = State::script_data_escape_start;
  } else {
    emit_input(tag_start_, tag_start_ + 1);
    state_ = State::script_data;
  }
}

// RCDATA, RAWTEXT, script data and script data escaped end tag open states.
//
// RCDATA, RAWTEXT and (escaped) script data end tag open: "</" then a letter
// may start the end tag that closes the element; anything else is text.
void TokenizerImpl::text_end_tag_open_state(State text_state, State end_tag_name_state) {
  if (!at_end() && is_ascii_alpha(*p_)) {
    start_tag_token(true);
    state_ = end_tag_name_state;
    return;
  }
  emit_input(tag_start_, p_);  // "</"
  state_ = text_state;
}

// RCDATA, RAWTEXT, script data and script data escaped end tag name states.
//
// The end tag name in RCDATA, RAWTEXT and (escaped) script data: only the
// appropriate end tag (the one matching the last start tag) ends the text;
// otherwise "</" and the name read so far are text, exactly as written.
void TokenizerImpl::text_end_tag_name_state(State text_state) {
  while (!at_end()) {
    const char c = *p_;
    if (is_ascii_alpha(c)) {
      tag_name_ += to_ascii_lower(c);
      ++p_;
      continue;
    }
    if (is_appropriate_end_tag()) {
      if (is_tokenizer_space(c)) {
        ++p_;
        state_ = State::before_attribute_name;
        return;
      }
      if (c == '/') {
        ++p_;
        state_ = State::self_closing_start_tag;
        return;
      }
      if (c == '>') {
        ++p_;
        return emit_tag();
      }
    }
    break;
  }
  emit_input(tag_start_, p_);
  state_ = text_state;
}

// CDATA section state.
void TokenizerImpl::cdata_section_state() {
  static constexpr StopSet kStop("]"sv);
  const char* run = p_;
  p_ = kStop.scan(p_, end_);
  if (p_ != run) emit_input(run, p_);
  if (at_end()) return emit_end_of_file();
  ++p_;
  state_ = State::cdata_section_bracket;
}

// CDATA section bracket state.
void TokenizerImpl::cdata_section_bracket_state() {
  if (!at_end() && *p_ == ']') {
    ++p_;
    state_ = State::cdata_section_end;
    return;
  }
  emit_input(p_ - 1, p_);  // the ']'
  state_ = State::cdata_section;
}

// CDATA section end state.
void TokenizerImpl::cdata_section_end_state() {
  if (!at_end() && *p_ == ']') {
    // "]]]": the first bracket is text, the last two may still end the section.
    emit_input(p_ - 2, p_ - 1);
    ++p_;
    return;
  }
  if (!at_end() && *p_ == '>') {
    ++p_;
    state_ = State::data;
    return;
  }
  emit_input(p_ - 2, p_);  // "]]"
  state_ = State::cdata_section;
}

}  // namespace zorvek::html::detail
