// A pre-order step through a document tree, for walks that gather several
// things at once or stop early (Document::descendants always walks the whole
// scope and collects one kind of element).
#pragma once

#include "lookup/html/document.h"

namespace zorvek::lookup {

// The node after `node` in document order within the subtree of `scope`, or
// html::kNoNode at its end. Start with doc.first_child(scope).
inline html::NodeId next_in_document_order(const html::Document& doc, html::NodeId node,
                                           html::NodeId scope) {
  if (const html::NodeId child = doc.first_child(node); child != html::kNoNode) return child;
  for (; node != scope && node != html::kNoNode; node = doc.parent(node)) {
    if (const html::NodeId sibling = doc.next_sibling(node); sibling != html::kNoNode) {
      return sibling;
    }
  }
  return html::kNoNode;
}

// Walks `top` and everything below it in document order, calling enter(node)
// on the way down and leave(node) once the node's whole subtree is done, so
// that a walk can keep a stack of what is open instead of climbing to the
// root from every node (which costs the square of a deeply nested page).
template <typename Enter, typename Leave>
void walk_with_exits(const html::Document& doc, html::NodeId top, Enter&& enter, Leave&& leave) {
  html::NodeId node = top;
  while (node != html::kNoNode) {
    enter(node);
    if (const html::NodeId child = doc.first_child(node); child != html::kNoNode) {
      node = child;
      continue;
    }
    for (;;) {
      leave(node);
      if (node == top) return;
      if (const html::NodeId sibling = doc.next_sibling(node); sibling != html::kNoNode) {
        node = sibling;
        break;
      }
      node = doc.parent(node);
    }
  }
}

}  // namespace zorvek::lookup
