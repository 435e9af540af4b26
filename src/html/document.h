// The document tree that the parser builds, and the queries the core asks of it.
//
// The tree follows the tags exactly as they stand in the page: no end tag is
// implied and nothing is moved (see tree_builder.h). All nodes live in one
// contiguous store and are addressed by index; every walk over the tree is a
// loop, never recursion, so a page nested a million levels deep costs memory,
// not call stack.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvek::html {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

enum class NodeKind : std::uint8_t { document, element, text };

// The tag names the code asks about; every other name is `Tag::other` and keeps
// its spelling in `Document::tag_name`.
// clang-format off
enum class Tag : std::uint8_t {
  other,
  a, area, base, br, col, div, embed, hr, iframe, img, input, link, meta, noembed,
  noframes, p, plaintext, rp, rt, script, source, style, sup, table, td, template_,
  textarea, th, title, tr, track, wbr, xmp,
};
// clang-format on

// Maps a lower-case tag name to its `Tag`.
Tag tag_from_name(std::string_view lower_case_name);
// The lower-case name of a tag; empty for `Tag::other`.
std::string_view tag_to_name(Tag tag);
// Void elements never have content: area, base, br, col, embed, hr, img,
// input, link, meta, source, track, wbr.
bool is_void(Tag tag);

struct Attribute {
  std::string name;   // lower case
  std::string value;  // character references resolved
};

// The accessors and queries never fail: an id that is no node of this
// document (kNoNode included) reads as a childless node without name, text,
// attributes or parent.
class Document {
 public:
  Document();

  NodeId root() const { return 0; }  // the document node
  std::size_t node_count() const;

  NodeKind kind(NodeId node) const;
  Tag tag(NodeId element) const;
  std::string_view tag_name(NodeId element) const;  // lower case
  NodeId parent(NodeId node) const;                 // kNoNode for the root
  NodeId first_child(NodeId node) const;            // kNoNode when none
  // Pre-order step from `node` within the subtree of `scope`; kNoNode at
  // the end. `skip_children` steps over the node's own subtree. Start a walk
  // of the subtree with next_in(scope, scope, false).
  NodeId next_in(NodeId node, NodeId scope, bool skip_children) const;
  NodeId next_sibling(NodeId node) const;           // kNoNode when none
  std::string_view text(NodeId text_node) const;    // character data of a text node

  // Attribute value by lower-case name; the first of repeated attributes wins.
  std::optional<std::string_view> attribute(NodeId element, std::string_view name) const;
  // Whether the class attribute, split at ASCII white space, holds `name` exactly.
  bool has_class(NodeId element, std::string_view name) const;

  // Elements below `scope` (not `scope` itself) with one of the given tags, in
  // document order.
  std::vector<NodeId> descendants(NodeId scope, Tag tag) const;
  std::vector<NodeId> descendants(NodeId scope, std::initializer_list<Tag> tags) const;
  // The first element in document order whose id is exactly `id`, or kNoNode.
  NodeId element_by_id(std::string_view id) const;
  // Whether an ancestor of `node` (its parent, the parent's parent, ...; not
  // the node itself) has the id `id`.
  bool has_ancestor_with_id(NodeId node, std::string_view id) const;

  // Text fragments below `node` in document order, each trimmed of the 29
  // white-space characters, empty ones dropped, joined with one space
  // (spaced) or with nothing (joined). Text inside script, style, template,
  // rt and rp contributes nothing.
  // Both cost time in the length of their result, whatever the size of the
  // subtree: they copy from a text index (see TextIndex).
  std::string spaced_text(NodeId node) const;
  std::string joined_text(NodeId node) const;

  // The spaced text of the whole document. A node's fragments follow one
  // another in it, so the spaced text of every node is one piece of it.
  std::string_view all_spaced_text() const;
  struct TextRange {
    std::size_t begin = 0, end = 0;
  };
  // Where spaced_text(node) lies in all_spaced_text().
  TextRange spaced_text_range(NodeId node) const;
  // Builds the text index now; parse() does, so that a parsed document is
  // never written to by its queries. A document built by hand gets it on its
  // first text query, and loses it when it is added to.
  void index_text() const;

  // Building; used by the tree builder. `parent` must be the document or an
  // element (std::invalid_argument otherwise); names are stored lower case.
  NodeId append_element(NodeId parent, std::string_view lower_case_name,
                        std::vector<Attribute> attributes);
  // Appends character data to `parent`, extending its last child when that
  // is a text node, so adjacent character data forms one fragment.
  void append_text(NodeId parent, std::string_view utf8);

  // Bytes of address space held by the tree's storage (capacities), for
  // measuring.
  std::size_t memory_usage() const;
  // Bytes of that storage actually written (sizes): room that was set aside
  // but never written takes no memory, since the system provides a page only
  // when it is first written.
  std::size_t memory_in_use() const;
  // Sets aside room for the tree of `html` from bounds read off the page, so
  // that building never grows a store by copying it (see the definition).
  void reserve_for_page(std::string_view html);

 private:
  template <typename BytesOf>
  std::size_t store_bytes(BytesOf bytes_of) const;
  friend class TreeBuilder;

  // Every node is 24 bytes. A text node keeps its text's offset and length
  // in the two child fields, which it has no use for otherwise. Attributes
  // are appended together with their element, so an element's attributes
  // run from its own `first_attribute` to the next node's.
  struct Node {
    NodeId parent;
    NodeId first_child;  // a text node: offset of its text in text_
    NodeId last_child;   // a text node: length of its text
    NodeId next_sibling;
    std::uint32_t name;  // name index (see kTextName) | kSilencedBit
    std::uint32_t first_attribute;

    // A text node's text, as a range of text_.
    std::uint32_t text_offset() const { return first_child; }
    std::uint32_t text_length() const { return last_child; }
    void set_text_range(std::uint32_t offset, std::uint32_t length) {
      first_child = offset;
      last_child = length;
    }
  };
  struct StoredAttribute {
    std::uint32_t name_offset, name_length;    // in attribute_text_
    std::uint32_t value_offset, value_length;  // in attribute_text_
  };

  // Name indexes below kKnownNameCount are `Tag` values; the rest index
  // other_name_spans_. Text nodes carry kTextName.
  static constexpr std::uint32_t kKnownNameCount = static_cast<std::uint32_t>(Tag::xmp) + 1;
  static constexpr std::uint32_t kTextName = 0x7FFFFFFFu;
  // Set on a node that is, or lies below, an element whose text does not count
  // (script, style, template, rt, rp).
  static constexpr std::uint32_t kSilencedBit = 0x80000000u;
  static constexpr std::uint32_t kNoName = 0xFFFFFFFFu;

  bool is_valid(NodeId node) const { return node < nodes_.size(); }
  bool is_element(NodeId node) const;
  std::uint32_t name_index(NodeId node) const { return nodes_[node].name & ~kSilencedBit; }
  bool is_silenced(NodeId node) const { return (nodes_[node].name & kSilencedBit) != 0; }

  // The name index of a lower-case name, adding it when new.
  std::uint32_t intern_name(std::string_view lower_case_name);
  // The name index of a name already seen, or kNoName.
  std::uint32_t find_name(std::string_view lower_case_name) const;
  std::size_t name_count() const { return kKnownNameCount + other_name_spans_.size(); }

  NodeId new_node(NodeId parent, std::uint32_t name);
  NodeId append_named_element(NodeId parent, std::uint32_t name,
                              std::span<const Attribute> attributes);
  // Appends a new text node, or extends the parent's last child when that is
  // a text node and `may_extend` is set.
  void append_text_run(NodeId parent, std::string_view utf8, bool may_extend);
  std::uint32_t store_attribute_text(std::string_view text);

  // The text fragments that count (trimmed, not empty, not silenced) in
  // document order, joined with one space; every subtree's fragments are a
  // run of consecutive ones, so a node's text is a piece of `spaced`.
  struct TextIndex {
    bool built = false;
    std::string spaced;
    // Offset in `spaced` of each fragment, and one more entry: the size of
    // `spaced` plus one, as if a separator followed the last fragment.
    // `spaced` is no longer than the stored text plus one separator per
    // fragment, which the store limits keep within 32 bits.
    std::vector<std::uint32_t> fragment_start;
    // Per node: its subtree's fragments are [first_fragment, end_fragment).
    std::vector<std::uint32_t> first_fragment;
    std::vector<std::uint32_t> end_fragment;
  };
  const TextIndex& text_index() const;
  // The node's fragments as [first, end); empty for a silenced or unknown node.
  std::pair<std::uint32_t, std::uint32_t> fragment_range(NodeId node) const;

  std::vector<Node> nodes_;
  std::string text_;  // the character data of all text nodes
  std::vector<StoredAttribute> attributes_;
  std::string attribute_text_;  // attribute names and values
  // Names outside `Tag`, each stored once in other_name_text_ and found
  // through an open-addressing table of their indexes (kNoName: empty slot).
  struct NameSpan {
    std::uint32_t offset, length;
  };
  std::string_view other_name(std::uint32_t name) const;
  void grow_name_slots();
  std::vector<NameSpan> other_name_spans_;
  std::string other_name_text_;
  std::vector<std::uint32_t> name_slots_;
  mutable TextIndex text_index_;
};

// The accessors that every walk calls, inline so that a walk over a big page
// pays no call per node.
inline bool Document::is_element(NodeId node) const {
  return node != 0 && is_valid(node) && name_index(node) != kTextName;
}

inline NodeKind Document::kind(NodeId node) const {
  if (node == 0 || !is_valid(node)) return NodeKind::document;
  return name_index(node) == kTextName ? NodeKind::text : NodeKind::element;
}

inline Tag Document::tag(NodeId element) const {
  if (!is_element(element)) return Tag::other;
  const std::uint32_t name = name_index(element);
  return name < kKnownNameCount ? static_cast<Tag>(name) : Tag::other;
}

inline NodeId Document::parent(NodeId node) const {
  return is_valid(node) ? nodes_[node].parent : kNoNode;
}

inline NodeId Document::first_child(NodeId node) const {
  if (!is_valid(node) || kind(node) == NodeKind::text) return kNoNode;
  return nodes_[node].first_child;
}

inline NodeId Document::next_sibling(NodeId node) const {
  return is_valid(node) ? nodes_[node].next_sibling : kNoNode;
}

inline NodeId Document::next_in(NodeId node, NodeId scope, bool skip_children) const {
  if (!skip_children && kind(node) != NodeKind::text && nodes_[node].first_child != kNoNode)
    return nodes_[node].first_child;
  while (node != scope) {
    if (nodes_[node].next_sibling != kNoNode) return nodes_[node].next_sibling;
    node = nodes_[node].parent;
  }
  return kNoNode;
}

// Parses `html` (UTF-8; ill-formed bytes read as U+FFFD) into a document tree.
Document parse(std::string_view html);

}  // namespace zorvek::html
