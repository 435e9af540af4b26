// The text index (see text_index.h): building it in one walk of the tree,
// and the two forms of a node's text read from it.
#include "html/document.h"
#include "html/huge_pages.h"
#include "unicode/unicode.h"

namespace zorvek::html {

namespace {

// unicode::trim with a shortcut: every white-space character is either an
// ASCII byte up to the space or starts with a byte of 0x80 or more, so a
// fragment that starts and ends with a visible ASCII character has none to
// trim.
std::string_view trimmed(std::string_view text) {
  const auto visible = [](char c) { return c > 0x20 && c < 0x7F; };
  if (!text.empty() && visible(text.front()) && visible(text.back())) return text;
  return unicode::trim(text);
}

}  // namespace

std::string_view Document::text_fragment(NodeId node) const {
  if (kind(node) != NodeKind::text || is_silenced(node)) return {};
  return trimmed(text(node));
}

void Document::index_text() const {
  TextIndex& index = text_index_;
  if (index.built) return;
  // Room for the most the walk can write, so that neither store grows by
  // copying: every fragment is a node's text (from the page or text_) and
  // brings at most one separator; there is at most one fragment per node.
  // Room that is never written costs address space only.
  index.spaced.clear();
  index.spaced.reserve(source_.text.size() + text_.size() + nodes_.size());
  index.fragment_start.clear();
  index.fragment_start.reserve(nodes_.size() + 1);
  index.fragments.resize(nodes_.size());
  std::uint32_t count = 0;
  // One pre-order walk; a silenced element's subtree is stepped over whole,
  // since nothing below it counts.
  NodeId node = root();
  for (;;) {
    index.fragments[node].first = count;
    const bool is_text = kind(node) == NodeKind::text;
    if (is_text) {
      const std::string_view fragment = text_fragment(node);
      if (!fragment.empty()) {
        if (count > 0) index.spaced += ' ';
        index.fragment_start.push_back(static_cast<std::uint32_t>(index.spaced.size()));
        index.spaced += fragment;
        ++count;
      }
    }
    if (!is_text && !is_silenced(node) && nodes_[node].first_child != kNoNode) {
      node = nodes_[node].first_child;
      continue;
    }
    for (;;) {
      index.fragments[node].end = count;
      if (node == root()) {
        index.fragment_start.push_back(static_cast<std::uint32_t>(index.spaced.size() + 1));
        index.built = true;
        return;
      }
      if (nodes_[node].next_sibling != kNoNode) {
        node = nodes_[node].next_sibling;
        break;
      }
      node = nodes_[node].parent;
    }
  }
}

// What index_text() writes, counted without writing it: a run record per
// node, an offset per fragment and one more, and the fragments joined.
std::size_t Document::full_text_index_size() const {
  std::size_t fragments = 0, text_bytes = 0;
  for (NodeId node = 0; node < nodes_.size(); ++node) {
    if (name_index(node) != kTextName) continue;
    const std::size_t size = text_fragment(node).size();
    fragments += size != 0;
    text_bytes += size;
  }
  const std::size_t separators = fragments == 0 ? 0 : fragments - 1;
  return nodes_.size() * sizeof(TextIndex::Fragments) + (fragments + 1) * sizeof(std::uint32_t) +
         text_bytes + separators;
}

const TextIndex& Document::text_index() const {
  index_text();
  return text_index_;
}

std::pair<std::uint32_t, std::uint32_t> Document::fragment_range(NodeId node) const {
  const TextIndex& index = text_index();
  if (!is_valid(node) || is_silenced(node)) return {0, 0};
  return {index.fragments[node].first, index.fragments[node].end};
}

std::string_view Document::all_spaced_text() const {
  return text_index().spaced;
}

Document::TextRange Document::spaced_text_range(NodeId node) const {
  const auto [first, end] = fragment_range(node);
  if (first == end) return {};
  const TextIndex& index = text_index_;
  return {index.fragment_start[first], index.fragment_start[end] - 1};
}

std::string Document::spaced_text(NodeId node) const {
  const TextRange range = spaced_text_range(node);
  return std::string(all_spaced_text().substr(range.begin, range.end - range.begin));
}

std::string Document::joined_text(NodeId node) const {
  const auto [first, end] = fragment_range(node);
  const TextIndex& index = text_index_;
  std::string out;
  if (first == end) return out;
  out.reserve(index.fragment_start[end] - 1 - index.fragment_start[first] - (end - first - 1));
  const std::string_view spaced(index.spaced);
  for (std::uint32_t i = first; i < end; ++i) {
    const std::size_t start = index.fragment_start[i];
    out += spaced.substr(start, index.fragment_start[i + 1] - 1 - start);
  }
  return out;
}

}  // namespace zorvek::html
