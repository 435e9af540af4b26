// The document's table of element names. Names the code knows are `Tag`
// values; every other name is stored once and found again through a small
// open-addressing hash table of indexes, which costs a few bytes per name
// and copies with the document like any other vector.
#include <algorithm>
#include <stdexcept>

#include "html/document.h"

namespace zorvek::html {

namespace {

constexpr std::uint32_t kMaxNameText = 0xFFFFFFF0u;
constexpr std::size_t kFirstSlotCount = 64;

// FNV-1a: names are short, so a plain byte loop is as fast as anything.
std::uint32_t name_hash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

std::string_view Document::other_name(std::uint32_t name) const {
  const NameSpan span = other_name_spans_[name - kKnownNameCount];
  return std::string_view(other_name_text_).substr(span.offset, span.length);
}

std::uint32_t Document::find_name(std::string_view lower_case_name) const {
  const Tag known = tag_from_name(lower_case_name);
  if (known != Tag::other) return static_cast<std::uint32_t>(known);
  if (name_slots_.empty()) return kNoName;
  const std::size_t mask = name_slots_.size() - 1;
  for (std::size_t slot = name_hash(lower_case_name) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t name = name_slots_[slot];
    if (name == kNoName || other_name(name) == lower_case_name) return name;
  }
}

std::uint32_t Document::intern_name(std::string_view lower_case_name) {
  if (const std::uint32_t found = find_name(lower_case_name); found != kNoName) return found;
  if (name_count() >= kTextName || other_name_text_.size() + lower_case_name.size() > kMaxNameText)
    throw std::length_error("too many distinct element names");
  const auto name = static_cast<std::uint32_t>(name_count());
  other_name_spans_.push_back(NameSpan{static_cast<std::uint32_t>(other_name_text_.size()),
                                       static_cast<std::uint32_t>(lower_case_name.size())});
  other_name_text_.append(lower_case_name);
  // At most half the slots are used, so probes stay short and always end.
  if (2 * other_name_spans_.size() > name_slots_.size()) {
    grow_name_slots();
  } else {
    const std::size_t mask = name_slots_.size() - 1;
    std::size_t slot = name_hash(lower_case_name) & mask;
    while (name_slots_[slot] != kNoName)
      slot = (slot + 1) & mask;
    name_slots_[slot] = name;
  }
  return name;
}

void Document::grow_name_slots() {
  const std::size_t count = std::max(kFirstSlotCount, 2 * name_slots_.size());
  name_slots_.assign(count, kNoName);
  const std::size_t mask = count - 1;
  for (std::uint32_t i = 0; i < other_name_spans_.size(); ++i) {
    const std::uint32_t name = kKnownNameCount + i;
    std::size_t slot = name_hash(other_name(name)) & mask;
    while (name_slots_[slot] != kNoName)
      slot = (slot + 1) & mask;
    name_slots_[slot] = name;
  }
}

}  // namespace zorvek::html
