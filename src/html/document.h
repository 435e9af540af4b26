// The document tree that the parser builds, and the queries the core asks of it.
//
// The tree follows the tags exactly as they stand in the page: no end tag is
// implied and nothing is moved (see tree_builder.h). All nodes live in one
// contiguous store and are addressed by index; every walk over the tree is a
// loop, never recursion, so a page nested a million levels deep costs memory,
// not call stack.
//
// Storage layout. A document is a handful of flat stores; a node is 20 bytes
// and refers to everything else by 32-bit offsets:
//
//   nodes_[id]      parent  first_child  last_child  next_sibling  name
//                   \_4 B_/ \___4 B____/ \___4 B___/ \____4 B___/ \4 B/
//
//   element node:   links as named; its attributes are the run of
//                   attributes_ whose owner it is (see below).
//   text node:      first_child = offset of its text, last_child = its
//                   length (a text node has no children, so these two
//                   fields are free to hold its range). Offsets below the
//                   size of source_ lie in the page itself, where text
//                   that stands in it unchanged is read without a copy;
//                   the others lie in text_, shifted by that size.
//   document node:  id 0, name 0, no parent.
//
//   name (32 bits):
//     bit 31        silenced: the node is, or lies below, script, style,
//                   template, rt or rp, so its text does not count
//     bit 30        the element has attributes
//     bits 29..0    name index:
//                     0 .. kKnownNameCount-1   a `Tag` value
//                     kKnownNameCount ..       other_name_spans_[index - kKnownNameCount]
//                     kTextName (0x3FFFFFFF)   a text node
//
//   attributes_[i]  owner  name_offset  name_length  value_offset  value_length
//                   (the element they belong to, and ranges of
//                   attribute_text_; names stored lower case). An element's
//                   attributes are stored with it and nodes only ever get
//                   higher ids, so the store is sorted by owner and an
//                   element finds its run by binary search. Only elements
//                   flagged as having attributes search (most elements have
//                   none), and every node is 4 bytes smaller than one that
//                   holds the index of its first attribute.
//
//   other_name_spans_ / other_name_text_ / name_slots_
//                   names outside `Tag`, each stored once; name_slots_ is an
//                   open-addressing hash table of their indexes (see
//                   document_names.cpp)
//
//   text_index_     derived from the stores above for the text queries; see
//                   text_index.h. Built by the first text query; appending a
//                   node drops it and the next text query builds it again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "html/huge_pages.h"
#include "html/stop_flag.h"
#include "html/text_index.h"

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

// Page text shared with the document that is parsed from it: the document
// keeps `owner` alive and reads text that stands unchanged in the page
// where it lies, instead of copying it.
struct SharedText {
  std::shared_ptr<const void> owner;  // keeps `text` alive
  std::string_view text;
};
// Takes `text` over for sharing.
SharedText share_text(std::string&& text);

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
  // the end. Step::past_children steps over the node's own subtree. Walk a
  // subtree with
  //   for (NodeId n = doc.next_in(scope, scope); n != kNoNode; n = doc.next_in(n, scope))
  enum class Step : std::uint8_t { into_children, past_children };
  NodeId next_in(NodeId node, NodeId scope, Step step = Step::into_children) const;
  NodeId next_sibling(NodeId node) const;         // kNoNode when none
  std::string_view text(NodeId text_node) const;  // character data of a text node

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

  // What a node adds to the text queries: a text node's text, trimmed of the
  // 29 white-space characters; empty for other nodes and for silenced text.
  std::string_view text_fragment(NodeId node) const;
  // Whether text at or below `node` counts: not at or below script, style,
  // template, rt or rp.
  bool counts_text(NodeId node) const { return is_valid(node) && !is_silenced(node); }

  // The spaced text of the whole document. A node's fragments follow one
  // another in it, so the spaced text of every node is one piece of it.
  std::string_view all_spaced_text() const;
  struct TextRange {
    std::size_t begin = 0, end = 0;
  };
  // Where spaced_text(node) lies in all_spaced_text().
  TextRange spaced_text_range(NodeId node) const;
  // Builds the text index now; the first text query does, and a document
  // loses it when it is added to. Indexing walks every node, so a caller
  // that reads the text of a few elements only reads it through
  // ElementTexts (element_texts.h) instead.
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
  // memory_in_use() as it would be with every text node's text stored once
  // in the document: the same for a page parsed where it lies as for the
  // same page copied (which one CR or one ill-formed byte makes it), so that
  // rules sized by the tree do not depend on how its text is stored.
  std::size_t content_size() const;
  // content_size() less the whole text index, read without counting it:
  // never more than content_size().
  std::size_t content_size_without_text_index() const;
  // Sets aside room for the tree of `html` from bounds read off the page, so
  // that building never grows a store by copying it (see the definition).
  void reserve_for_page(std::string_view html);

 private:
  template <typename BytesOf>
  std::size_t store_bytes(BytesOf bytes_of) const;
  friend class TreeBuilder;
  friend Document parse(SharedText html, StopFlag stop);

  // One node of nodes_; see the layout at the top of this file.
  struct Node {
    NodeId parent;
    NodeId first_child;  // a text node: offset of its text in text_
    NodeId last_child;   // a text node: length of its text
    NodeId next_sibling;
    std::uint32_t name;  // name index (see kTextName) | kSilencedBit | kHasAttributesBit

    // A text node's text, as a range of text_.
    std::uint32_t text_offset() const { return first_child; }
    std::uint32_t text_length() const { return last_child; }
    void set_text_range(std::uint32_t offset, std::uint32_t length) {
      first_child = offset;
      last_child = length;
    }
  };
  struct StoredAttribute {
    NodeId owner;
    std::uint32_t name_offset, name_length;    // in attribute_text_
    std::uint32_t value_offset, value_length;  // in attribute_text_
  };

  // Name indexes below kKnownNameCount are `Tag` values; the rest index
  // other_name_spans_. Text nodes carry kTextName.
  static constexpr std::uint32_t kKnownNameCount = static_cast<std::uint32_t>(Tag::xmp) + 1;
  static constexpr std::uint32_t kTextName = 0x3FFFFFFFu;
  // Set on a node that is, or lies below, an element whose text does not count
  // (script, style, template, rt, rp).
  static constexpr std::uint32_t kSilencedBit = 0x80000000u;
  static constexpr std::uint32_t kHasAttributesBit = 0x40000000u;
  static constexpr std::uint32_t kFlagBits = kSilencedBit | kHasAttributesBit;
  static constexpr std::uint32_t kNoName = 0xFFFFFFFFu;

  bool is_valid(NodeId node) const { return node < nodes_.size(); }
  bool is_element(NodeId node) const;
  std::uint32_t name_index(NodeId node) const { return nodes_[node].name & ~kFlagBits; }
  bool has_attributes(NodeId node) const { return (nodes_[node].name & kHasAttributesBit) != 0; }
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
  // Appends `utf8` to text_ and returns its offset (shifted past source_).
  std::uint32_t store_text(std::string_view utf8);
  // Fails when `more` bytes of text would not fit the 32-bit offsets.
  void check_text_room(std::size_t more);
  // Reads text that stands unchanged in `html` from there; only before the
  // first node is added.
  void share_source(const SharedText& html);

  const TextIndex& text_index() const;
  // The bytes the whole text index takes once built.
  std::size_t full_text_index_size() const;
  // The node's fragments as [first, end); empty for a silenced or unknown node.
  std::pair<std::uint32_t, std::uint32_t> fragment_range(NodeId node) const;

  // A text node's text, its range resolved in source_ or text_.
  std::string_view text_at(std::uint32_t offset, std::uint32_t length) const;
  // Whether `utf8` is a piece of source_.
  bool lies_in_source(std::string_view utf8) const;
  std::uint32_t source_size() const { return static_cast<std::uint32_t>(source_.text.size()); }

  // The big stores start on huge-page boundaries (see huge_pages.h).
  std::vector<Node, HugePageAllocator<Node>> nodes_;
  SharedText source_;    // the page, when it was shared with the document
  HugePageString text_;  // the character data of text nodes that is not in source_
  std::size_t text_node_bytes_ = 0;  // the text nodes' lengths, summed
  std::vector<StoredAttribute, HugePageAllocator<StoredAttribute>> attributes_;
  HugePageString attribute_text_;  // attribute names and values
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

inline NodeId Document::next_in(NodeId node, NodeId scope, Step step) const {
  if (!is_valid(node)) return kNoNode;
  if (step == Step::into_children && kind(node) != NodeKind::text &&
      nodes_[node].first_child != kNoNode)
    return nodes_[node].first_child;
  // A scope that is no ancestor of `node` ends the walk at the root.
  while (node != scope && node != kNoNode) {
    if (nodes_[node].next_sibling != kNoNode) return nodes_[node].next_sibling;
    node = nodes_[node].parent;
  }
  return kNoNode;
}

// Parses `html` (UTF-8; ill-formed bytes read as U+FFFD) into a document tree.
// Raising `stop` ends the parse early: the document then holds part of the
// page, and a caller that raised it should drop it.
Document parse(std::string_view html, StopFlag stop = {});
// The same for a page the document shares: text that stands unchanged in it
// is not copied.
Document parse(SharedText html, StopFlag stop = {});

}  // namespace zorvek::html
