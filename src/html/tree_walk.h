// A walk through a document tree that also reports when each node's subtree
// is done, for walks that gather several things at once (Document::next_in is
// the plain pre-order step).
#pragma once

#include "html/document.h"
#include "html/stop_flag.h"

namespace zorvek::html {

// Walks `top` and everything below it in document order, calling enter(node)
// on the way down and leave(node) once the node's whole subtree is done, so
// that a walk can keep a stack of what is open instead of climbing to the
// root from every node (which costs the square of a deeply nested page).
// Returns false when the walk ended early because `stop` was raised.
template <typename Enter, typename Leave>
bool walk_with_exits(const Document& doc, NodeId top, Enter&& enter, Leave&& leave,
                     StopFlag stop = {}) {
  NodeId node = top;
  while (node != kNoNode) {
    if (stop.poll()) return false;
    enter(node);
    if (const NodeId child = doc.first_child(node); child != kNoNode) {
      node = child;
      continue;
    }
    for (;;) {  // climbing out of a deep nest is long too, so it polls
      if (stop.poll()) return false;
      leave(node);
      if (node == top) return true;
      if (const NodeId sibling = doc.next_sibling(node); sibling != kNoNode) {
        node = sibling;
        break;
      }
      node = doc.parent(node);
    }
  }
  return true;
}

}  // namespace zorvek::html
