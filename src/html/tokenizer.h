// HTML tokenizer following the WHATWG tokenization algorithm.
//
// The tokenizer pushes tokens into a TokenSink. The sink may switch the
// tokenizer's state from inside on_start_tag (the tree builder does so after
// <title>, <script>, <style>, ...), which is how the tree builder and the
// tokenizer cooperate as they do in a browser.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "html/document.h"
#include "html/stop_flag.h"

namespace zorvek::html {

namespace detail {
class TokenizerImpl;
}

enum class TokenizerState : std::uint8_t {
  data,
  rcdata,
  rawtext,
  script_data,
  plaintext,
  cdata_section,
  // ... the remaining states are private to the tokenizer
};

struct DoctypeToken {
  std::string name;
  std::optional<std::string> public_id;
  std::optional<std::string> system_id;
  bool force_quirks = false;
  bool has_name = false;
};

class TokenSink {
 public:
  virtual ~TokenSink() = default;
  virtual void on_doctype(const DoctypeToken& doctype) = 0;
  // `name` is lower case; attributes in source order with duplicates dropped
  // (the first wins) and character references resolved.
  virtual void on_start_tag(std::string_view name, std::span<const Attribute> attributes,
                            bool self_closing) = 0;
  virtual void on_end_tag(std::string_view name) = 0;
  virtual void on_comment(std::string_view data) = 0;
  // Character data, UTF-8. Adjacent calls belong to one run of text.
  virtual void on_characters(std::string_view utf8) = 0;
  virtual void on_end_of_file() {}
};

class Tokenizer {
 public:
  // `input` is UTF-8 that may be ill-formed; preprocessing turns CR LF and
  // lone CR into LF and ill-formed bytes into U+FFFD. The tokens' views may
  // point into `input`, which must outlive run(). Raising `stop` ends run()
  // early, without on_end_of_file.
  Tokenizer(std::string_view input, TokenSink& sink, StopFlag stop = {});
  ~Tokenizer();

  void set_state(TokenizerState state);
  // The tag name an "appropriate end tag" must match (for tests that start
  // in RCDATA/RAWTEXT/script data with a given last start tag).
  void set_last_start_tag(std::string_view name);

  // Tokenizes the whole input, ending with on_end_of_file, unless `stop` is
  // raised first.
  void run();
  // Whether run() ended early because `stop` was raised.
  bool stopped() const;

 private:
  // The state machine lives in tokenizer_impl.h so this header stays small.
  std::unique_ptr<detail::TokenizerImpl> impl_;
};

}  // namespace zorvek::html
