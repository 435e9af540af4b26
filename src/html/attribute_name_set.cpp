/*
 * Detects repeated attribute names by hashing them into a linearly probed table that stores only
 * indices, so names are always read back through the caller's attribute span.
 */
#include "html/attribute_name_set.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace zorvek::html::detail {

namespace {

std::size_t hash_of(std::string_view name) {
  return std::hash<std::string_view>{}(name);
}

}  // namespace

bool AttributeNameSet::insert(std::span<const Attribute> attributes, std::uint32_t index) {
  // Growing first keeps a free slot, which ends the probe below. With 128 slots the 64th name
  // still fits; the next insert doubles the table.
  if ((count_ + 1) * 2 > slots_.size()) grow(attributes);
  const std::string_view name = attributes[index].name;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash_of(name) & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) {
      slots_[slot] = index + 1;
      ++count_;
      return true;
    }
    if (attributes[slots_[slot] - 1].name == name) return false;
  }
}

void AttributeNameSet::clear() {
  // Swapping with a temporary releases the memory; vector::clear would keep the capacity.
  std::vector<std::uint32_t>().swap(slots_);
  count_ = 0;
}

void AttributeNameSet::grow(std::span<const Attribute> attributes) {
  constexpr std::size_t kFirstSize = 128;  // a power of two
  std::vector<std::uint32_t> old;
  old.swap(slots_);
  slots_.assign(std::max(kFirstSize, 2 * old.size()), 0);
  for (const std::uint32_t stored : old) {
    if (stored != 0) place(attributes, stored - 1);
  }
}

// Skips the duplicate check and leaves count_ alone, as grow only moves names already known to
// differ.
void AttributeNameSet::place(std::span<const Attribute> attributes, std::uint32_t index) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash_of(attributes[index].name) & mask;
  while (slots_[slot] != 0)
    slot = (slot + 1) & mask;
  slots_[slot] = index + 1;
}

}  // namespace zorvek::html::detail
