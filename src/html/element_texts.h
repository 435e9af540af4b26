// The spaced text of a few chosen elements, indexed in one walk over their
// subtrees alone.
//
// Document's own text queries index the whole page's text, every node of it,
// the first time any text is asked for. A caller that reads the text of a
// few known elements (the cells of tables, say) needs none of the rest:
// on a big page of prose around one table, indexing all of it costs more
// than the reading. This index holds only the listed elements' text, with
// the same guarantee as the document's: a page whose elements never close
// makes each hold the text of all that follows it, and still every listed
// element's text costs the length of the result, and the index the size of
// the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/document.h"
#include "html/stop_flag.h"

namespace zorvek::html {

class ElementTexts {
 public:
  // Indexes the text of `elements` (in any order; nested ones are read
  // once). Text nodes listed among them get no text.
  // Raising `stop` ends the walk early: the texts are then partial, and a
  // caller that raised it should drop them.
  ElementTexts(const Document& doc, std::vector<NodeId> elements, StopFlag stop = {});

  // The listed elements' fragments, each once, in document order and joined
  // with one space, as in Document::all_spaced_text.
  std::string_view all_spaced_text() const { return spaced_; }
  // Where Document::spaced_text(element) lies in all_spaced_text(); empty
  // for an element that was not listed.
  Document::TextRange spaced_text_range(NodeId element) const;
  // The same text as Document::spaced_text(element), for a listed element.
  std::string spaced_text(NodeId element) const;

 private:
  // The walk over one listed element's subtree; listed elements below it
  // get their runs of fragments on the way.
  void index_subtree(const Document& doc, NodeId top, StopFlag& stop);
  // The position of `node` in elements_, or elements_.size().
  std::size_t listed(NodeId node) const;

  struct Fragments {
    std::uint32_t first = 0, end = 0;
    bool indexed = false;
  };
  std::vector<NodeId> elements_;      // ascending, each once
  std::vector<Fragments> fragments_;  // per listed element: its run of fragments
  std::string spaced_;
  // Offset in spaced_ of each fragment, and one more: the size of spaced_
  // plus one, as if a separator followed the last fragment. The document's
  // store limits keep these within 32 bits, as in its own index.
  std::vector<std::uint32_t> fragment_start_;
};

}  // namespace zorvek::html
