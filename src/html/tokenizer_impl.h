// The tokenizer's state machine. Internal to the HTML parser: users include
// tokenizer.h.
//
// One member function per state of the WHATWG tokenization algorithm; the
// driver loop in run() calls the function of the current state until the end
// of the input has been emitted. States that see long runs of ordinary
// characters (text, attribute values, comments) scan the whole run at once.
// Character data is passed on as views into the preprocessed input wherever
// possible; text that differs from the input (resolved references, U+FFFD
// for NUL) is passed on from small constants, never built character by
// character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/attribute_name_set.h"
#include "html/tokenizer.h"

namespace zorvek::html::detail {

class TokenizerImpl {
 public:
  TokenizerImpl(std::string_view input, TokenSink& sink, StopFlag stop);

  void set_state(TokenizerState state);
  void set_last_start_tag(std::string_view name) { last_start_tag_.assign(name); }
  void run();
  bool stopped() const { return stopped_; }

 private:
  // The states of the tokenization algorithm, named as the standard names them.
  enum class State : std::uint8_t {
    data,
    rcdata,
    rawtext,
    script_data,
    plaintext,
    tag_open,
    end_tag_open,
    tag_name,
    rcdata_less_than_sign,
    rcdata_end_tag_open,
    rcdata_end_tag_name,
    rawtext_less_than_sign,
    rawtext_end_tag_open,
    rawtext_end_tag_name,
    script_data_less_than_sign,
    script_data_end_tag_open,
    script_data_end_tag_name,
    script_data_escape_start,
    script_data_escape_start_dash,
    script_data_escaped,
    script_data_escaped_dash,
    script_data_escaped_dash_dash,
    script_data_escaped_less_than_sign,
    script_data_escaped_end_tag_open,
    script_data_escaped_end_tag_name,
    script_data_double_escape_start,
    script_data_double_escaped,
    script_data_double_escaped_dash,
    script_data_double_escaped_dash_dash,
    script_data_double_escaped_less_than_sign,
    script_data_double_escape_end,
    before_attribute_name,
    attribute_name,
    after_attribute_name,
    before_attribute_value,
    attribute_value_double_quoted,
    attribute_value_single_quoted,
    attribute_value_unquoted,
    after_attribute_value_quoted,
    self_closing_start_tag,
    bogus_comment,
    markup_declaration_open,
    comment_start,
    comment_start_dash,
    comment,
    comment_less_than_sign,
    comment_less_than_sign_bang,
    comment_less_than_sign_bang_dash,
    comment_less_than_sign_bang_dash_dash,
    comment_end_dash,
    comment_end,
    comment_end_bang,
    doctype,
    before_doctype_name,
    doctype_name,
    after_doctype_name,
    after_doctype_public_keyword,
    before_doctype_public_identifier,
    doctype_public_identifier_double_quoted,
    doctype_public_identifier_single_quoted,
    after_doctype_public_identifier,
    between_doctype_public_and_system_identifiers,
    after_doctype_system_keyword,
    before_doctype_system_identifier,
    doctype_system_identifier_double_quoted,
    doctype_system_identifier_single_quoted,
    after_doctype_system_identifier,
    bogus_doctype,
    cdata_section,
    cdata_section_bracket,
    cdata_section_end,
    character_reference,
    named_character_reference,
    ambiguous_ampersand,
    numeric_character_reference,
    hexadecimal_character_reference_start,
    decimal_character_reference_start,
    hexadecimal_character_reference,
    decimal_character_reference,
    numeric_character_reference_end,
  };

  void step();

  // --- characters -----------------------------------------------------------
  bool at_end() const { return p_ == end_; }
  // Emits the input bytes [begin, end) as character data.
  void emit_input(const char* begin, const char* end);
  // Emits the current input character and moves past it.
  void emit_current() {
    emit_input(p_, p_ + 1);
    ++p_;
  }
  // Emits text that is not a slice of the input.
  void emit_text(std::string_view text);
  void emit_replacement_character();
  void flush_characters();

  // --- tokens ---------------------------------------------------------------
  void start_tag_token(bool is_end_tag);
  void start_attribute();
  void finish_attribute();
  std::string& attribute_name() { return attributes_[attribute_count_ - 1].name; }
  std::string& attribute_value() { return attributes_[attribute_count_ - 1].value; }
  void emit_tag();
  void emit_comment();
  void start_doctype();
  void emit_doctype();
  void emit_end_of_file();
  bool is_appropriate_end_tag() const;

  // --- input preprocessing (tokenizer_input.cpp) ----------------------------
  void preprocess(std::string_view input);

  // --- states (tokenizer_text.cpp) ------------------------------------------
  void data_state();
  void rcdata_state();
  void rawtext_state();
  void script_data_state();
  void raw_text_run(State less_than_sign);
  void plaintext_state();
  void rcdata_less_than_sign_state();
  void rawtext_less_than_sign_state();
  void script_data_less_than_sign_state();
  void text_end_tag_open_state(State text_state, State end_tag_name_state);
  void text_end_tag_name_state(State text_state);
  void cdata_section_state();
  void cdata_section_bracket_state();
  void cdata_section_end_state();

  // --- states (tokenizer_script.cpp) ----------------------------------------
  void script_data_escape_start_state();
  void script_data_escape_start_dash_state();
  void script_data_escaped_state();
  void script_data_escaped_dash_state();
  void script_data_escaped_dash_dash_state();
  void script_data_escaped_less_than_sign_state();
  void script_data_double_escape_start_state();
  void script_data_double_escaped_state();
  void script_data_double_escaped_dash_state();
  void script_data_double_escaped_dash_dash_state();
  void script_data_double_escaped_less_than_sign_state();
  void script_data_double_escape_end_state();

  // --- states (tokenizer_tags.cpp) ------------------------------------------
  void tag_open_state();
  void end_tag_open_state();
  void tag_name_state();
  void before_attribute_name_state();
  void attribute_name_state();
  void after_attribute_name_state();
  void before_attribute_value_state();
  void attribute_value_quoted_state(char quote);
  void attribute_value_unquoted_state();
  void after_attribute_value_quoted_state();
  void self_closing_start_tag_state();

  // --- states (tokenizer_comments.cpp) --------------------------------------
  void markup_declaration_open_state();
  void bogus_comment_state();
  void comment_start_state();
  void comment_start_dash_state();
  void comment_state();
  void comment_less_than_sign_state();
  void comment_less_than_sign_bang_state();
  void comment_less_than_sign_bang_dash_state();
  void comment_less_than_sign_bang_dash_dash_state();
  void comment_end_dash_state();
  void comment_end_state();
  void comment_end_bang_state();

  // --- states (tokenizer_doctype.cpp) ---------------------------------------
  void doctype_state();
  void before_doctype_name_state();
  void doctype_name_state();
  void after_doctype_name_state();
  void after_doctype_keyword_state(State before_identifier_state);
  void before_doctype_identifier_state(bool is_public);
  void doctype_identifier_state(bool is_public, char quote);
  void after_doctype_public_identifier_state();
  void between_doctype_public_and_system_identifiers_state();
  void after_doctype_system_identifier_state();
  void bogus_doctype_state();
  // Ends the DOCTYPE at the end of the input: force-quirks, emit, end.
  void doctype_end_of_file();
  void begin_doctype_identifier(bool is_public, char quote);

  // --- states (tokenizer_char_refs.cpp) -------------------------------------
  void character_reference_state();
  void named_character_reference_state();
  void ambiguous_ampersand_state();
  void numeric_character_reference_state();
  void hexadecimal_character_reference_start_state();
  void decimal_character_reference_start_state();
  void hexadecimal_character_reference_state();
  void decimal_character_reference_state();
  void numeric_character_reference_end_state();
  bool in_attribute_value() const;
  // Passes the input from the '&' up to the current position on unresolved.
  void flush_reference_as_written();
  void flush_reference_text(std::string_view text);

  // --- input ----------------------------------------------------------------
  std::string preprocessed_;  // the input after preprocessing, when it differed
  const char* begin_ = nullptr;
  const char* p_ = nullptr;  // the next input character
  const char* end_ = nullptr;

  TokenSink& sink_;
  State state_;
  State return_state_;  // where a character reference goes back to
  bool done_ = false;
  StopFlag stop_;
  bool stopped_ = false;

  // --- pending character data -----------------------------------------------
  // A slice [text_begin_, text_end_) of the input not yet passed on.
  const char* text_begin_ = nullptr;
  const char* text_end_ = nullptr;

  // --- the tag being built --------------------------------------------------
  const char* tag_start_ = nullptr;  // the '<' of an end tag candidate
  bool is_end_tag_ = false;
  bool self_closing_ = false;
  std::string tag_name_;
  std::string last_start_tag_;
  // Attribute slots are reused from tag to tag so their strings keep their
  // capacity; the first attribute_count_ hold the current tag's attributes.
  std::vector<Attribute> attributes_;
  std::size_t attribute_count_ = 0;
  AttributeNameSet seen_attribute_names_;  // only for tags of many attributes

  // --- comments, DOCTYPE, script escapes, references ------------------------
  std::string comment_;
  DoctypeToken doctype_;
  std::string temporary_buffer_;           // "script" detection in escaped script data
  const char* reference_start_ = nullptr;  // the '&' of a character reference
  std::uint32_t reference_code_ = 0;
};

}  // namespace zorvek::html::detail
