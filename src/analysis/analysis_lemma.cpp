// The "polozky" paragraphs: the word's base form with its hyphenation, read
// from the "dělení:" line of the first one, and the gender that a later one
// (or the first) opens with "rod:".
#include <optional>

#include "analysis/analysis.h"
#include "analysis/text_chars.h"
#include "unicode/unicode.h"

namespace zorvek::analysis {

namespace {

using text_chars::fold;
using text_chars::is_decimal_digit;
using text_chars::is_white_space;

constexpr std::string_view kGenderMarker = "rod:";

// A paragraph's spaced text where it lies in the document's, uncopied: a
// paragraph left open holds all the text after it, and copying each one's
// would make the walk quadratic in the page.
std::string_view spaced_text_view(const html::Document& doc, html::NodeId node) {
  const html::Document::TextRange range = doc.spaced_text_range(node);
  return doc.all_spaced_text().substr(range.begin, range.end - range.begin);
}

// Where the "dělení:" marker (any case) that starts at byte `pos` ends, or
// npos when none starts there.
std::size_t hyphenation_marker_end(std::string_view text, std::size_t pos) {
  static const std::u32string marker = text_chars::fold_all(U"dělení:");
  for (const char32_t wanted : marker) {
    if (pos >= text.size() || fold(unicode::decode_utf8(text, pos)) != wanted)
      return std::string_view::npos;
  }
  return pos;
}

// Moves `pos` past the code points that `keep` accepts; returns where it stopped.
template <typename Predicate>
std::size_t skip_while(std::string_view text, std::size_t pos, Predicate keep) {
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!keep(unicode::decode_utf8(text, next))) break;
    pos = next;
  }
  return pos;
}

// The first run of characters that are neither white space nor decimal
// digits behind a "dělení:" (any case) and optional white space. A marker
// followed by a digit or by nothing but white space is passed over. One pass
// over the UTF-8 text, which the parse left well-formed.
std::string word_after_hyphenation_marker(std::string_view text, html::StopFlag& stop) {
  for (std::size_t pos = 0; pos < text.size(); unicode::decode_utf8(text, pos)) {
    if (stop.poll()) return {};
    const std::size_t marker_end = hyphenation_marker_end(text, pos);
    if (marker_end == std::string_view::npos) continue;
    const std::size_t begin = skip_while(text, marker_end, is_white_space);
    const std::size_t end = skip_while(
        text, begin, [](char32_t c) { return !is_white_space(c) && !is_decimal_digit(c); });
    if (end > begin) return std::string(text.substr(begin, end - begin));
  }
  return {};
}

// What follows "rod:" in `text`, trimmed, when `text` starts with it.
std::optional<std::string_view> gender_line(std::string_view text) {
  if (!text.starts_with(kGenderMarker)) return std::nullopt;
  return unicode::trim(text.substr(kGenderMarker.size()));
}

// The next "polozky" paragraph after `from`, or kNoNode at the end of the
// page or when `stop` is raised.
html::NodeId next_item_paragraph(const html::Document& doc, html::NodeId from,
                                 html::StopFlag& stop) {
  const html::NodeId root = doc.root();
  for (html::NodeId node = doc.next_in(from, root); node != html::kNoNode;
       node = doc.next_in(node, root)) {
    if (stop.poll()) return html::kNoNode;
    if (doc.tag(node) == html::Tag::p && doc.has_class(node, "polozky")) return node;
  }
  return html::kNoNode;
}

}  // namespace

html::NodeId next_item_paragraph(const html::Document& doc, html::NodeId from) {
  html::StopFlag never;
  return next_item_paragraph(doc, from, never);
}

ItemLines read_item_lines(const html::Document& doc, html::StopFlag stop) {
  ItemLines lines;
  const html::NodeId first = next_item_paragraph(doc, doc.root(), stop);
  if (first == html::kNoNode) return lines;
  // Only the first paragraph holds the hyphenation line, with or without the marker.
  lines.base_form = word_after_hyphenation_marker(spaced_text_view(doc, first), stop);
  for (html::NodeId node = first; node != html::kNoNode;
       node = next_item_paragraph(doc, node, stop)) {
    if (const auto gender = gender_line(spaced_text_view(doc, node))) {
      lines.gender = std::string(*gender);
      break;
    }
  }
  if (stop.raised()) return {};
  return lines;
}

std::string extract_lemma_from_deleni(const html::Document& doc) {
  html::StopFlag never;
  const html::NodeId first = next_item_paragraph(doc, doc.root(), never);
  return first == html::kNoNode ? std::string()
                                : word_after_hyphenation_marker(spaced_text_view(doc, first), never);
}

}  // namespace zorvek::analysis
