// Builds the document tree from the tokenizer's tokens.
//
// The tree follows the tags exactly as they stand in the page:
// - no end tag is ever implied: an element whose end tag is left out stays
//   open, and what follows nests inside it;
// - an end tag closes the most recently opened element of its name that is
//   still open, together with every element opened after it;
// - an end tag that matches no open element closes nothing, but it still
//   ends the text fragment before it: a fragment is the character data
//   between two tags (or comments, doctypes, processing instructions);
// - void elements get no content, and the self-closing slash of any other
//   element is ignored (`<td/>` opens a cell);
// - nothing is inserted or moved.
// After the start tags whose content is not markup (title, textarea, style,
// xmp, iframe, noembed, noframes, script, plaintext) the builder switches the
// tokenizer's state, as a browser's tree builder does with scripting off.
#pragma once

#include <cstdint>
#include <vector>

#include "html/document.h"
#include "html/tokenizer.h"

namespace zorvek::html {

class TreeBuilder final : public TokenSink {
 public:
  explicit TreeBuilder(Document& document);

  // The tokenizer whose state the builder switches after raw-text start tags.
  void attach(Tokenizer& tokenizer) { tokenizer_ = &tokenizer; }

  void on_doctype(const DoctypeToken& doctype) override;
  void on_start_tag(std::string_view name, std::span<const Attribute> attributes,
                    bool self_closing) override;
  void on_end_tag(std::string_view name) override;
  void on_comment(std::string_view data) override;
  void on_characters(std::string_view utf8) override;

 private:
  NodeId current() const { return open_.empty() ? document_.root() : open_.back(); }
  void switch_tokenizer_state(Tag tag);

  Document& document_;
  Tokenizer* tokenizer_ = nullptr;
  std::vector<NodeId> open_;  // open elements, the innermost last
  // How many elements of each name index are open, so that an end tag that
  // matches nothing is rejected without searching the whole stack.
  std::vector<std::uint32_t> open_count_;
  // Cleared by every tag, comment and doctype: only character data that no
  // markup separates is one fragment.
  bool text_may_extend_ = true;
};

}  // namespace zorvek::html
