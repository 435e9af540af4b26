// The index behind the document's text queries: every text fragment that
// counts, joined once, and per node the run of fragments its subtree holds.
//
// A page whose cells or rows never close makes every node hold the text of
// all that follows it; walking each node's subtree for its text would cost
// the square of the page's size. With the index, a node's text costs the
// length of the result. Document owns one and builds it in text_index.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "html/huge_pages.h"
#include "html/uninitialised_allocator.h"

namespace zorvek::html {

// The text fragments that count (trimmed, not empty, not silenced) in
// document order, joined with one space; every subtree's fragments are a run
// of consecutive ones, so a node's text is a piece of `spaced`.
struct TextIndex {
  bool built = false;
  HugePageString spaced;
  // Offset in `spaced` of each fragment, and one more entry: the size of
  // `spaced` plus one, as if a separator followed the last fragment.
  // `spaced` is no longer than the stored text plus one separator per
  // fragment, which the store limits keep within 32 bits.
  std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> fragment_start;
  // Per node: its subtree's fragments are [first, end). Both live side by
  // side, so the walk writes one store front to back. Every node the walk
  // reaches gets both; the nodes below a silenced element are never reached
  // nor read, so the store is not zero-filled.
  struct Fragments {
    std::uint32_t first, end;
  };
  std::vector<Fragments, UninitialisedAllocator<Fragments>> fragments;
};

}  // namespace zorvek::html
