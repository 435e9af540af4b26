// The tokenizer's driver loop and the emission of tokens.
#include "html/tokenizer.h"

#include "html/tokenizer_chars.h"
#include "html/tokenizer_impl.h"

namespace zorvek::html {

Tokenizer::Tokenizer(std::string_view input, TokenSink& sink, StopFlag stop)
    : impl_(std::make_unique<detail::TokenizerImpl>(input, sink, stop)) {}

// Defaulted here rather than in the header because std::unique_ptr needs the complete
// TokenizerImpl to delete it, and tokenizer_impl.h is included here.
Tokenizer::~Tokenizer() = default;

// A sink may call this from inside on_start_tag(): emit_tag() has already chosen the data state by
// then, so the sink's choice stands for the next step.
void Tokenizer::set_state(TokenizerState state) {
  impl_->set_state(state);
}

// End tags are compared with this name in is_appropriate_end_tag(), which accepts none while it is
// empty. A run that begins inside an element's text has emitted no start tag to supply the name.
void Tokenizer::set_last_start_tag(std::string_view name) {
  impl_->set_last_start_tag(name);
}

void Tokenizer::run() {
  impl_->run();
}

bool Tokenizer::stopped() const {
  return impl_->stopped();
}

}  // namespace zorvek::html

namespace zorvek::html::detail {

TokenizerImpl::TokenizerImpl(std::string_view input, TokenSink& sink, StopFlag stop)
    : sink_(sink), state_(State::data), return_state_(State::data), stop_(stop) {
  preprocess(input);
}

// Callers can enter just these six states, all of them plain content states where no tag, comment
// or doctype is half built. A value without a case would leave state_ as it was.
void TokenizerImpl::set_state(TokenizerState state) {
  switch (state) {
    case TokenizerState::data:
      state_ = State::data;
      break;
    case TokenizerState::rcdata:
      state_ = State::rcdata;
      break;
    case TokenizerState::rawtext:
      state_ = State::rawtext;
      break;
    case TokenizerState::script_data:
      state_ = State::script_data;
      break;
    case TokenizerState::plaintext:
      state_ = State::plaintext;
      break;
    case TokenizerState::cdata_section:
      state_ = State::cdata_section;
      break;
  }
}

// The tree is built inside the sink's calls, so polling here also stops the
// tree building. A step handles at most one token or one run of characters.
void TokenizerImpl::run() {
  // The loop ends by itself once emit_end_of_file() has set done_.
  while (!done_) {
    step();
    // StopFlag reads the shared flag on one poll in 1024, so with a fresh StopFlag a run of fewer
    // than 1024 steps ends normally even if the flag is up. Returning here sends nothing more:
    // text still held back is not flushed.
    if (stop_.poll()) {
      stopped_ = true;
      return;
    }
  }
}

// Runs the method of the current state once. States that differ only in a quote character, a kind
// of text or an identifier share a method and pass the difference as arguments. There is no
// default label, so a compiler that checks switches over enums can report a state added without a
// case.
void TokenizerImpl::step() {
  switch (state_) {
    case State::data:
      return data_state();
    case State::rcdata:
      return rcdata_state();
    case State::rawtext:
      return rawtext_state();
    case State::script_data:
      return script_data_state();
    case State::plaintext:
      return plaintext_state();
    case State::tag_open:
      return tag_open_state();
    case State::end_tag_open:
      return end_tag_open_state();
    case State::tag_name:
      return tag_name_state();
    case State::rcdata_less_than_sign:
      return rcdata_less_than_sign_state();
    case State::rcdata_end_tag_open:
      // Rcdata, rawtext, script data and escaped script data share the two end-tag methods. The
      // first argument is the text state the end tag was met in, the second the state that reads
      // its name.
      return text_end_tag_open_state(State::rcdata, State::rcdata_end_tag_name);
    case State::rcdata_end_tag_name:
      return text_end_tag_name_state(State::rcdata);
    case State::rawtext_less_than_sign:
      return rawtext_less_than_sign_state();
    case State::rawtext_end_tag_open:
      return text_end_tag_open_state(State::rawtext, State::rawtext_end_tag_name);
    case State::rawtext_end_tag_name:
      return text_end_tag_name_state(State::rawtext);
    case State::script_data_less_than_sign:
      return script_data_less_than_sign_state();
    case State::script_data_end_tag_open:
      return text_end_tag_open_state(State::script_data, State::script_data_end_tag_name);
    case State::script_data_end_tag_name:
      return text_end_tag_name_state(State::script_data);
    case State::script_data_escape_start:
      return script_data_escape_start_state();
    case State::script_data_escape_start_dash:
      return script_data_escape_start_dash_state();
    case State::script_data_escaped:
      return script_data_escaped_state();
    case State::script_data_escaped_dash:
      return script_data_escaped_dash_state();
    case State::script_data_escaped_dash_dash:
      return script_data_escaped_dash_dash_state();
    case State::script_data_escaped_less_than_sign:
      return script_data_escaped_less_than_sign_state();
    case State::script_data_escaped_end_tag_open:
      return text_end_tag_open_state(State::script_data_escaped,
                                     State::script_data_escaped_end_tag_name);
    case State::script_data_escaped_end_tag_name:
      return text_end_tag_name_state(State::script_data_escaped);
    case State::script_data_double_escape_start:
      return script_data_double_escape_start_state();
    case State::script_data_double_escaped:
      return script_data_double_escaped_state();
    case State::script_data_double_escaped_dash:
      return script_data_double_escaped_dash_state();
    case State::script_data_double_escaped_dash_dash:
      return script_data_double_escaped_dash_dash_state();
    case State::script_data_double_escaped_less_than_sign:
      return script_data_double_escaped_less_than_sign_state();
    // Double-escaped script has no end-tag name state of its own: in `<!--<script></script>` the
    // end tag leads back to the escaped state and does not close the outer script element.
    case State::script_data_double_escape_end:
      return script_data_double_escape_end_state();
    case State::before_attribute_name:
      return before_attribute_name_state();
    case State::attribute_name:
      return attribute_name_state();
    case State::after_attribute_name:
      return after_attribute_name_state();
    case State::before_attribute_value:
      return before_attribute_value_state();
    case State::attribute_value_double_quoted:
      // The argument is the quote that closes the value, so the other kind is ordinary text:
      // "it's" in double quotes keeps its apostrophe.
      return attribute_value_quoted_state('"');
    case State::attribute_value_single_quoted:
      return attribute_value_quoted_state('\'');
    case State::attribute_value_unquoted:
      return attribute_value_unquoted_state();
    case State::after_attribute_value_quoted:
      return after_attribute_value_quoted_state();
    case State::self_closing_start_tag:
      return self_closing_start_tag_state();
    case State::bogus_comment:
      return bogus_comment_state();
    case State::markup_declaration_open:
      return markup_declaration_open_state();
    case State::comment_start:
      return comment_start_state();
    case State::comment_start_dash:
      return comment_start_dash_state();
    case State::comment:
      return comment_state();
    case State::comment_less_than_sign:
      return comment_less_than_sign_state();
    case State::comment_less_than_sign_bang:
      return comment_less_than_sign_bang_state();
    case State::comment_less_than_sign_bang_dash:
      return comment_less_than_sign_bang_dash_state();
    case State::comment_less_than_sign_bang_dash_dash:
      return comment_less_than_sign_bang_dash_dash_state();
    case State::comment_end_dash:
      return comment_end_dash_state();
    case State::comment_end:
      return comment_end_state();
    case State::comment_end_bang:
      return comment_end_bang_state();
    case State::doctype:
      return doctype_state();
    case State::before_doctype_name:
      return before_doctype_name_state();
    case State::doctype_name:
      return doctype_name_state();
    case State::after_doctype_name:
      return after_doctype_name_state();
    case State::after_doctype_public_keyword:
      // The public and system keywords are followed by the same syntax, so one method serves both
      // and is told which state comes next.
      return after_doctype_keyword_state(State::before_doctype_public_identifier);
    case State::before_doctype_public_identifier:
      // In the identifier methods, true stands for the public identifier and false for the system
      // one.
      return before_doctype_identifier_state(true);
    case State::doctype_public_identifier_double_quoted:
      return doctype_identifier_state(true, '"');
    case State::doctype_public_identifier_single_quoted:
      return doctype_identifier_state(true, '\'');
    case State::after_doctype_public_identifier:
      return after_doctype_public_identifier_state();
    case State::between_doctype_public_and_system_identifiers:
      return between_doctype_public_and_system_identifiers_state();
    case State::after_doctype_system_keyword:
      return after_doctype_keyword_state(State::before_doctype_system_identifier);
    case State::before_doctype_system_identifier:
      return before_doctype_identifier_state(false);
    case State::doctype_system_identifier_double_quoted:
      return doctype_identifier_state(false, '"');
    case State::doctype_system_identifier_single_quoted:
      return doctype_identifier_state(false, '\'');
    case State::after_doctype_system_identifier:
      return after_doctype_system_identifier_state();
    case State::bogus_doctype:
      return bogus_doctype_state();
    case State::cdata_section:
      return cdata_section_state();
    case State::cdata_section_bracket:
      return cdata_section_bracket_state();
    case State::cdata_section_end:
      return cdata_section_end_state();
    // A reference can occur in text or in an attribute value, so return_state_ holds the state to
    // go back to after it.
    case State::character_reference:
      return character_reference_state();
    case State::named_character_reference:
      return named_character_reference_state();
    case State::ambiguous_ampersand:
      return ambiguous_ampersand_state();
    case State::numeric_character_reference:
      return numeric_character_reference_state();
    case State::hexadecimal_character_reference_start:
      return hexadecimal_character_reference_start_state();
    case State::decimal_character_reference_start:
      return decimal_character_reference_start_state();
    case State::hexadecimal_character_reference:
      return hexadecimal_character_reference_state();
    case State::decimal_character_reference:
      return decimal_character_reference_state();
    case State::numeric_character_reference_end:
      return numeric_character_reference_end_state();
  }
}

// --- character data ---------------------------------------------------------

// Character data is held back as one slice of the input for as long as the
// characters come from consecutive input bytes, so a run of text reaches the
// sink in one call. Text that is not in the input (resolved references,
// U+FFFD) goes to the sink on its own, right after the slice before it.
void TokenizerImpl::emit_input(const char* begin, const char* end) {
  // A piece that starts where the held slice ends just extends it: bytes 0 to 2 and then 2 to 5
  // become one slice, 0 to 5. A piece starting at 7 first sends that slice and then begins a new
  // one.
  if (text_end_ != begin) {
    flush_characters();
    text_begin_ = begin;
  }
  text_end_ = end;
}

void TokenizerImpl::emit_text(std::string_view text) {
  // The held slice comes earlier in the page, so it must reach the sink first: `a&copy;b` arrives
  // as "a", the sign and "b", in three calls.
  flush_characters();
  sink_.on_characters(text);
}

void TokenizerImpl::emit_replacement_character() {
  emit_text(kReplacementUtf8);
}

void TokenizerImpl::flush_characters() {
  if (text_begin_ != text_end_) {
    sink_.on_characters(
        std::string_view(text_begin_, static_cast<std::size_t>(text_end_ - text_begin_)));
  }
  // Both pointers are cleared even though the slice was sent. If they stayed, a next piece
  // starting at text_end_ would extend the old slice, and its text would reach the sink twice.
  text_begin_ = text_end_ = nullptr;
}

// --- tags -------------------------------------------------------------------

void TokenizerImpl::start_tag_token(bool is_end_tag) {
  is_end_tag_ = is_end_tag;
  self_closing_ = false;
  tag_name_.clear();
  // Only the count goes back to zero. The entries stay in attributes_, so later tags can reuse
  // their string buffers, and entries at or past attribute_count_ are leftovers that must not be
  // read.
  attribute_count_ = 0;
  // finish_attribute() takes an empty set to mean that this tag's names have not been put in yet,
  // so names from the previous tag must not survive.
  if (!seen_attribute_names_.empty()) seen_attribute_names_.clear();
}

void TokenizerImpl::start_attribute() {
  // The previous attribute's name is known to be complete only now, so this is where it is
  // checked. If it is dropped, the new attribute takes over its slot.
  finish_attribute();
  if (attribute_count_ == attributes_.size()) attributes_.emplace_back();
  Attribute& attribute = attributes_[attribute_count_++];
  attribute.name.clear();
  attribute.value.clear();
}

// Drops the attribute just completed when an earlier one has the same name:
// the first of repeated attributes wins. Tags with many attributes switch to
// a hash set so that a hostile page cannot make this quadratic.
void TokenizerImpl::finish_attribute() {
  // Nothing to check at a tag's first attribute or in a tag without any. Call this once per
  // attribute: above the linear limit, a second call would find the attribute's own name in the
  // set and drop it.
  if (attribute_count_ == 0) return;
  constexpr std::size_t kLinearLimit = 32;
  const std::string& name = attributes_[attribute_count_ - 1].name;
  bool duplicate = false;
  // Up to 32 attributes, the last name is compared with at most 31 earlier ones. The 33rd puts the
  // 32 names before it into the set and then its own; later ones need a single insert.
  if (attribute_count_ <= kLinearLimit) {
    for (std::size_t i = 0; i + 1 < attribute_count_ && !duplicate; ++i) {
      duplicate = attributes_[i].name == name;
    }
  } else {
    const std::span<const Attribute> attributes(attributes_.data(), attribute_count_);
    if (seen_attribute_names_.empty()) {
      for (std::size_t i = 0; i + 1 < attribute_count_; ++i)
        seen_attribute_names_.insert(attributes, static_cast<std::uint32_t>(i));
    }
    // The set is given indexes, with the span to look the names up in; insert() returns false when
    // an equal name is already there.
    duplicate =
        !seen_attribute_names_.insert(attributes, static_cast<std::uint32_t>(attribute_count_ - 1));
  }
  if (duplicate) --attribute_count_;
}

bool TokenizerImpl::is_appropriate_end_tag() const {
  // Inside `<title>`, `</b>` does not match and `</title>` does. The test for an empty name keeps
  // an end tag from matching before there has been a start tag to close.
  return !last_start_tag_.empty() && tag_name_ == last_start_tag_;
}

void TokenizerImpl::emit_tag() {
  // The sink may switch the state (after <script>, <title>, ...), so the
  // state the tag leads to is set before the sink sees it.
  state_ = State::data;
  // No start_attribute() follows the tag's last attribute, so its check for a repeated name
  // happens here.
  finish_attribute();
  flush_characters();
  // End tags pass on their name alone; attributes and the self-closing mark are dropped, and
  // last_start_tag_ stays unchanged.
  if (is_end_tag_) {
    sink_.on_end_tag(tag_name_);
    return;
  }
  // The name moves to last_start_tag_; the old buffer is reused for the next
  // tag's name.
  last_start_tag_.swap(tag_name_);
  // After the swap tag_name_ holds an older name, so the new one is read from last_start_tag_. The
  // attributes are a view of storage that the next tag overwrites: a sink that keeps them must
  // copy them.
  sink_.on_start_tag(last_start_tag_,
                     std::span<const Attribute>(attributes_.data(), attribute_count_),
                     self_closing_);
}

void TokenizerImpl::emit_comment() {
  // Text held back precedes the comment in the page, so it goes out first. Unlike emit_tag(), this
  // leaves state_ alone.
  flush_characters();
  sink_.on_comment(comment_);
}

void TokenizerImpl::start_doctype() {
  doctype_.name.clear();
  // reset() rather than clear(): a doctype without an identifier stays distinct from one whose
  // identifier is the empty string. has_name does the same for the name.
  doctype_.public_id.reset();
  doctype_.system_id.reset();
  doctype_.force_quirks = false;
  doctype_.has_name = false;
}

void TokenizerImpl::emit_doctype() {
  flush_characters();
  sink_.on_doctype(doctype_);
}

void TokenizerImpl::emit_end_of_file() {
  // This is the last chance to send the held slice, as no later token will flush it.
  flush_characters();
  // Makes run() return after the current step, so on_end_of_file() is the last call the sink gets
  // from it.
  done_ = true;
  sink_.on_end_of_file();
}

}  // namespace zorvek::html::detail
