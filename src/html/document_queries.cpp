// Queries over the document tree and its two forms of text. Every walk is a
// pre-order loop over the sibling and parent links, never recursion.
#include <algorithm>

#include "html/document.h"

namespace zorvek::html {

std::vector<NodeId> Document::descendants(NodeId scope, Tag tag) const {
  return descendants(scope, {tag});
}

std::vector<NodeId> Document::descendants(NodeId scope, std::initializer_list<Tag> tags) const {
  std::vector<NodeId> found;
  if (!is_valid(scope)) return found;
  for (NodeId node = next_in(scope, scope); node != kNoNode; node = next_in(node, scope)) {
    if (!is_element(node)) continue;
    if (std::find(tags.begin(), tags.end(), tag(node)) != tags.end()) found.push_back(node);
  }
  return found;
}

NodeId Document::element_by_id(std::string_view id) const {
  for (NodeId node = next_in(root(), root()); node != kNoNode; node = next_in(node, root())) {
    if (is_element(node) && attribute(node, "id") == id) return node;
  }
  return kNoNode;
}

bool Document::has_ancestor_with_id(NodeId node, std::string_view id) const {
  for (NodeId ancestor = parent(node); ancestor != kNoNode; ancestor = parent(ancestor))
    if (attribute(ancestor, "id") == id) return true;
  return false;
}

}  // namespace zorvek::html
