#include "html/tree_builder.h"

#include <utility>

namespace zorvek::html {

TreeBuilder::TreeBuilder(Document& document) : document_(document) {
  open_count_.resize(document_.name_count(), 0);
}

// A doctype is no node of the tree, but like every tag it ends the text
// fragment before it.
void TreeBuilder::on_doctype(const DoctypeToken&) {
  text_may_extend_ = false;
}

void TreeBuilder::on_start_tag(std::string_view name, std::span<const Attribute> attributes,
                               bool /*self_closing: ignored except on void elements*/) {
  text_may_extend_ = false;
  const std::uint32_t name_index = document_.intern_name(name);
  const NodeId element = document_.append_named_element(current(), name_index, attributes);
  const Tag tag = document_.tag(element);
  if (is_void(tag)) return;
  if (name_index >= open_count_.size()) open_count_.resize(document_.name_count(), 0);
  open_.push_back(element);
  ++open_count_[name_index];
  switch_tokenizer_state(tag);
}

void TreeBuilder::on_end_tag(std::string_view name) {
  // Text fragments are the character data between tags: an end tag that
  // matches no open element still separates the text on either side.
  text_may_extend_ = false;
  const std::uint32_t name_index = document_.find_name(name);
  if (name_index >= open_count_.size() || open_count_[name_index] == 0) return;
  // Every element popped is popped once, so closing costs linear time overall.
  for (;;) {
    const NodeId element = open_.back();
    open_.pop_back();
    const std::uint32_t closed = document_.name_index(element);
    --open_count_[closed];
    if (closed == name_index) return;
  }
}

void TreeBuilder::on_comment(std::string_view) {
  text_may_extend_ = false;
}

void TreeBuilder::on_characters(std::string_view utf8) {
  if (utf8.empty()) return;
  document_.append_text_run(current(), utf8, text_may_extend_);
  text_may_extend_ = true;
}

void TreeBuilder::switch_tokenizer_state(Tag tag) {
  if (tokenizer_ == nullptr) return;
  switch (tag) {
    case Tag::title:
    case Tag::textarea:
      tokenizer_->set_state(TokenizerState::rcdata);
      break;
    case Tag::style:
    case Tag::xmp:
    case Tag::iframe:
    case Tag::noembed:
    case Tag::noframes:
      tokenizer_->set_state(TokenizerState::rawtext);
      break;
    case Tag::script:
      tokenizer_->set_state(TokenizerState::script_data);
      break;
    case Tag::plaintext:
      tokenizer_->set_state(TokenizerState::plaintext);
      break;
    default:
      break;
  }
}

namespace {

// Tokenizes `html` into `document`, whose stores are set aside for it. The
// text is indexed when it is first asked for, and only as far as asked.
void build(Document& document, std::string_view html, StopFlag stop) {
  TreeBuilder builder(document);
  Tokenizer tokenizer(html, builder, stop);
  builder.attach(tokenizer);
  tokenizer.run();
}

}  // namespace

Document parse(std::string_view html, StopFlag stop) {
  Document document;
  document.reserve_for_page(html);
  build(document, html, stop);
  return document;
}

Document parse(SharedText html, StopFlag stop) {
  Document document;
  document.reserve_for_page(html.text);
  // `html` stays the page's owner until the build ends: the document may
  // decline to share a page too big for its offsets, and the tokenizer
  // reads the page all the same.
  document.share_source(html);
  build(document, html.text, stop);
  return document;
}

}  // namespace zorvek::html
