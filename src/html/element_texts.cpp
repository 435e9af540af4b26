/*
 * Gathers the text fragments under a chosen set of elements into one string joined by spaces, then
 * answers for a listed element with a slice of that string. The constructor does all the walking:
 * it records for each element the numbers of its first fragment and of the one past its last, and
 * fills a table that turns fragment numbers into offsets. Queries find the element by binary
 * search and go through both tables, without going back to the document.
 */
#include "html/element_texts.h"

#include <algorithm>
#include <utility>

namespace zorvek::html {

ElementTexts::ElementTexts(const Document& doc, std::vector<NodeId> elements, StopFlag stop)
    : elements_(std::move(elements)) {
  std::sort(elements_.begin(), elements_.end());
  // A repeated element would leave a second record unindexed, since listed() finds the first of
  // equal entries, and the loop below would append its subtree's text again.
  elements_.erase(std::unique(elements_.begin(), elements_.end()), elements_.end());
  fragments_.resize(elements_.size());
  // In a parsed page an element's subtree follows it in the store, so the
  // elements nested in one come after it and are indexed by its walk.
  for (std::size_t i = 0; i < elements_.size() && !stop.raised(); ++i) {
    if (!fragments_[i].indexed) index_subtree(doc, elements_[i], stop);
  }
  fragment_start_.push_back(static_cast<std::uint32_t>(spaced_.size() + 1));
}

std::size_t ElementTexts::listed(NodeId node) const {
  const auto found = std::lower_bound(elements_.begin(), elements_.end(), node);
  return found != elements_.end() && *found == node
             ? static_cast<std::size_t>(found - elements_.begin())
             : elements_.size();
}

// The pre-order walk of Document::index_text, within `top`: a silenced
// element's subtree is stepped over whole, since nothing below it counts.
void ElementTexts::index_subtree(const Document& doc, NodeId top, StopFlag& stop) {
  NodeId node = top;
  for (;;) {
    if (stop.poll()) return;
    const bool is_text = doc.kind(node) == NodeKind::text;
    if (const std::size_t at = is_text ? elements_.size() : listed(node); at < elements_.size()) {
      fragments_[at].first = static_cast<std::uint32_t>(fragment_start_.size());
      fragments_[at].indexed = true;
    }
    if (const std::string_view fragment = doc.text_fragment(node); !fragment.empty()) {
      if (!fragment_start_.empty()) spaced_ += ' ';
      fragment_start_.push_back(static_cast<std::uint32_t>(spaced_.size()));
      spaced_ += fragment;
    }
    if (const NodeId child = doc.first_child(node); child != kNoNode && doc.counts_text(node)) {
      node = child;
      continue;
    }
    for (;;) {
      if (stop.poll()) return;
      const bool is_text = doc.kind(node) == NodeKind::text;
      if (const std::size_t at = is_text ? elements_.size() : listed(node); at < elements_.size())
        fragments_[at].end = static_cast<std::uint32_t>(fragment_start_.size());
      // Tested before the step to a sibling, so the walk cannot leave the subtree of `top`.
      if (node == top) return;
      if (const NodeId sibling = doc.next_sibling(node); sibling != kNoNode) {
        node = sibling;
        break;
      }
      node = doc.parent(node);
    }
  }
}

Document::TextRange ElementTexts::spaced_text_range(NodeId element) const {
  const std::size_t at = listed(element);
  if (at == elements_.size()) return {};
  const auto [first, end, indexed] = fragments_[at];
  // Without the second test, an element with no text would get an end one below its begin.
  if (!indexed || first == end) return {};
  // With fragments "ab" and "cde", spaced_ is "ab cde" and the offsets are 0, 3 and 7: the run [0,
  // 1) gives 0 to 2, and the run [1, 2) gives 3 to 6.
  return {fragment_start_[first], fragment_start_[end] - 1};
}

std::string ElementTexts::spaced_text(NodeId element) const {
  const Document::TextRange range = spaced_text_range(element);
  return std::string(spaced_.substr(range.begin, range.end - range.begin));
}

}  // namespace zorvek::html
