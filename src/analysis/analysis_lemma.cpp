// The word's base form with its hyphenation, read from the "dělení:" line of
// the page's "polozky" paragraph.
#include "analysis/analysis.h"
#include "analysis/text_chars.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

namespace {

using text_chars::is_decimal_digit;
using text_chars::is_white_space;

// The first run of characters that are neither white space nor decimal
// digits behind a "dělení:" (any case) and optional white space. A marker
// followed by a digit or by nothing but white space is passed over.
std::string word_after_hyphenation_marker(std::string_view spaced_text) {
  static const std::u32string marker = text_chars::fold_all(U"dělení:");
  const std::u32string text = unicode::to_utf32(spaced_text);
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (!text_chars::folded_equal_at(text, pos, marker)) continue;
    std::size_t begin = pos + marker.size();
    while (begin < text.size() && is_white_space(text[begin]))
      ++begin;
    std::size_t end = begin;
    while (end < text.size() && !is_white_space(text[end]) && !is_decimal_digit(text[end]))
      ++end;
    if (end > begin) return unicode::to_utf8(std::u32string_view(text).substr(begin, end - begin));
  }
  return {};
}

}  // namespace

html::NodeId next_item_paragraph(const html::Document& doc, html::NodeId from) {
  const html::NodeId root = doc.root();
  for (html::NodeId node = doc.next_in(from, root); node != html::kNoNode;
       node = doc.next_in(node, root)) {
    if (doc.tag(node) == html::Tag::p && doc.has_class(node, "polozky")) return node;
  }
  return html::kNoNode;
}

std::string extract_lemma_from_deleni(const html::Document& doc) {
  try {
    // Only the first "polozky" paragraph counts, with or without the marker.
    const html::NodeId first = next_item_paragraph(doc, doc.root());
    return first == html::kNoNode ? std::string()
                                  : word_after_hyphenation_marker(doc.spaced_text(first));
  } catch (...) {
    return {};
  }
}

}  // namespace zorvek::lookup
