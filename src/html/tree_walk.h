// A walk through a document tree that also reports when each node's subtree
// is done, for walks that gather several things at once (Document::next_in is
// the plain pre-order step).
#pragma once

#include "html/document.h"

namespace zorvek::html {

// Walks `top` and everything below it in document order, calling enter(node)
// on the way down and leave(node) once the node's whole subtree is done, so
// that a walk can keep a stack of what is open instead of climbing to the
// root from every node (which costs the square of a deeply nested page).
template <typename Enter, typename Leave>
void walk_with_exits(const Document& doc, NodeId top, Enter&& enter, Leave&& leave) {
  NodeId node = top;
  while (node != kNoNode) {
    enter(node);
    if (const NodeId child = doc.first_child(node); child != kNoNode) {
      node = child;
      continue;
    }
    for (;;) {
      leave(node);
      if (node == top) return;
      if (const NodeId sibling = doc.next_sibling(node); sibling != kNoNode) {
        node = sibling;
        break;
      }
      node = doc.parent(node);
    }
  }
}

}  // namespace zorvek::html
