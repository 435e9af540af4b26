// The names of one tag's attributes, for telling a repeated name from a new
// one in a tag with very many attributes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "html/tokenizer.h"

namespace zorvek::html::detail {

// An open-addressed table of indices into the tag's attributes, at most half
// full: 8 bytes or less per attribute, and one block to free. A set of the
// names themselves took a node and a copy of the name per attribute, five
// times the bytes of the attribute in the page, and a tag of a million
// attributes took a long while to free after a stop.
class AttributeNameSet {
 public:
  // Adds the name of `attributes[index]` unless an attribute already added
  // has it; returns whether it was new. `attributes` must hold every
  // attribute added before, at the same index.
  bool insert(std::span<const Attribute> attributes, std::uint32_t index);
  bool empty() const { return count_ == 0; }
  // Empties the set and gives its memory back.
  void clear();

 private:
  void grow(std::span<const Attribute> attributes);
  // Places `index` in the first free slot of its probe sequence.
  void place(std::span<const Attribute> attributes, std::uint32_t index);

  std::vector<std::uint32_t> slots_;  // index + 1; 0 is a free slot
  std::size_t count_ = 0;
};

}  // namespace zorvek::html::detail
