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
#include <string>
#include <string_view>
#include <vector>

namespace zorvek::html {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

enum class NodeKind : std::uint8_t { document, element, text };

// The tag names the code asks about; every other name is `Tag::other` and keeps
// its spelling in `Document::tag_name`.
enum class Tag : std::uint8_t {
  other,
  a, area, base, br, col, div, embed, hr, iframe, img, input, link, meta, noembed,
  noframes, p, plaintext, rp, rt, script, source, style, sup, table, td, template_,
  textarea, th, title, tr, track, wbr, xmp,
};

// Maps a lower-case tag name to its `Tag`.
Tag tag_from_name(std::string_view lower_case_name);

struct Attribute {
  std::string name;   // lower case
  std::string value;  // character references resolved
};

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
  std::string spaced_text(NodeId node) const;
  std::string joined_text(NodeId node) const;

  // Building; used by the tree builder.
  NodeId append_element(NodeId parent, std::string_view lower_case_name,
                        std::vector<Attribute> attributes);
  // Appends character data to `parent`, extending its last child when that
  // is a text node, so adjacent character data forms one fragment.
  void append_text(NodeId parent, std::string_view utf8);

 private:
  struct Node;
  std::vector<Node> nodes_;
  // ... (the parser's author fills in the storage)
};

// Parses `html` (UTF-8; ill-formed bytes read as U+FFFD) into a document tree.
Document parse(std::string_view html);

}  // namespace zorvek::html
