// The document tree's storage: nodes, text, attributes and names, and the
// building operations the tree builder uses.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "html/document.h"
#include "html/huge_pages.h"
#include "html/tokenizer_chars.h"

namespace zorvek::html {

namespace {

// The number of '<' in `html`. Blocks of a fixed 64 bytes let the compiler
// compare many bytes at once.
std::size_t count_opens(std::string_view html) {
  constexpr std::size_t kBlock = 64;
  const char* bytes = html.data();
  std::size_t opens = 0, pos = 0;
  for (; html.size() - pos >= kBlock; pos += kBlock) {
    unsigned in_block = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
      in_block += bytes[pos + i] == '<' ? 1u : 0u;
    opens += in_block;
  }
  for (; pos < html.size(); ++pos)
    opens += bytes[pos] == '<' ? 1u : 0u;
  return opens;
}

constexpr std::uint32_t kMaxStored = 0xFFFFFFF0u;  // offsets and counts fit 32 bits

using detail::is_ascii_upper;
using detail::to_ascii_lower;

bool equals_ascii_case_insensitive(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (to_ascii_lower(a[i]) != to_ascii_lower(b[i])) return false;
  return true;
}

bool has_ascii_upper(std::string_view text) {
  for (char c : text)
    if (is_ascii_upper(c)) return true;
  return false;
}

// Text below these elements is not page text.
bool silences_text(Tag tag) {
  return tag == Tag::script || tag == Tag::style || tag == Tag::template_ || tag == Tag::rt ||
         tag == Tag::rp;
}

// ASCII white space as attribute values use it: the tokenizer's, and CR.
bool is_ascii_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

Document::Document() {
  nodes_.push_back(Node{kNoNode, kNoNode, kNoNode, kNoNode, 0});
}

std::size_t Document::node_count() const {
  return nodes_.size();
}

std::string_view Document::tag_name(NodeId element) const {
  if (!is_element(element)) return {};
  const std::uint32_t name = name_index(element);
  if (name < kKnownNameCount) return tag_to_name(static_cast<Tag>(name));
  return other_name(name);
}

std::string_view Document::text(NodeId text_node) const {
  if (kind(text_node) != NodeKind::text) return {};
  const Node& node = nodes_[text_node];
  return text_at(node.text_offset(), node.text_length());
}

std::string_view Document::text_at(std::uint32_t offset, std::uint32_t length) const {
  if (offset < source_size()) return source_.text.substr(offset, length);
  return std::string_view(text_).substr(offset - source_size(), length);
}

bool Document::lies_in_source(std::string_view utf8) const {
  const std::less_equal<const char*> not_after;
  const char* begin = source_.text.data();
  return !source_.text.empty() && not_after(begin, utf8.data()) &&
         not_after(utf8.data() + utf8.size(), begin + source_.text.size());
}

std::optional<std::string_view> Document::attribute(NodeId element, std::string_view name) const {
  if (!is_element(element) || !has_attributes(element)) return std::nullopt;
  const auto first = std::partition_point(
      attributes_.begin(), attributes_.end(),
      [element](const StoredAttribute& attribute) { return attribute.owner < element; });
  const std::string_view stored(attribute_text_);
  for (auto it = first; it != attributes_.end() && it->owner == element; ++it) {
    const StoredAttribute& attribute = *it;
    if (equals_ascii_case_insensitive(stored.substr(attribute.name_offset, attribute.name_length),
                                      name))
      return stored.substr(attribute.value_offset, attribute.value_length);
  }
  return std::nullopt;
}

bool Document::has_class(NodeId element, std::string_view name) const {
  const std::optional<std::string_view> classes = attribute(element, "class");
  if (!classes || name.empty()) return false;
  std::size_t pos = 0;
  while (pos < classes->size()) {
    while (pos < classes->size() && is_ascii_white_space((*classes)[pos]))
      ++pos;
    const std::size_t start = pos;
    while (pos < classes->size() && !is_ascii_white_space((*classes)[pos]))
      ++pos;
    if (classes->substr(start, pos - start) == name) return true;
  }
  return false;
}

NodeId Document::append_element(NodeId parent, std::string_view lower_case_name,
                                std::vector<Attribute> attributes) {
  std::uint32_t name = 0;
  if (has_ascii_upper(lower_case_name)) {
    std::string lowered(lower_case_name);
    for (char& c : lowered)
      c = to_ascii_lower(c);
    name = intern_name(lowered);
  } else {
    name = intern_name(lower_case_name);
  }
  return append_named_element(parent, name, attributes);
}

void Document::append_text(NodeId parent, std::string_view utf8) {
  append_text_run(parent, utf8, true);
}

NodeId Document::new_node(NodeId parent, std::uint32_t name) {
  if (!is_valid(parent) || kind(parent) == NodeKind::text)
    throw std::invalid_argument("a node's parent must be an element or the document");
  if (nodes_.size() >= kMaxStored || attributes_.size() >= kMaxStored)
    throw std::length_error("document too large");
  text_index_.built = false;
  bool silenced = is_silenced(parent);
  if (name < kKnownNameCount) silenced = silenced || silences_text(static_cast<Tag>(name));
  const auto id = static_cast<NodeId>(nodes_.size());
  nodes_.push_back(Node{parent, kNoNode, kNoNode, kNoNode, name | (silenced ? kSilencedBit : 0)});
  Node& container = nodes_[parent];
  if (container.last_child == kNoNode)
    container.first_child = id;
  else
    nodes_[container.last_child].next_sibling = id;
  container.last_child = id;
  return id;
}

NodeId Document::append_named_element(NodeId parent, std::uint32_t name,
                                      std::span<const Attribute> attributes) {
  const NodeId id = new_node(parent, name);
  if (!attributes.empty()) nodes_[id].name |= kHasAttributesBit;
  for (const Attribute& attribute : attributes) {
    StoredAttribute stored{};
    stored.owner = id;
    stored.name_length = static_cast<std::uint32_t>(attribute.name.size());
    stored.name_offset = store_attribute_text(attribute.name);
    for (std::size_t i = stored.name_offset; i < attribute_text_.size(); ++i)
      attribute_text_[i] = to_ascii_lower(attribute_text_[i]);
    stored.value_length = static_cast<std::uint32_t>(attribute.value.size());
    stored.value_offset = store_attribute_text(attribute.value);
    attributes_.push_back(stored);
  }
  return id;
}

std::uint32_t Document::store_attribute_text(std::string_view text) {
  if (attribute_text_.size() + text.size() > kMaxStored)
    throw std::length_error("document too large");
  const auto offset = static_cast<std::uint32_t>(attribute_text_.size());
  attribute_text_.append(text);
  return offset;
}

// Text that stands in the shared page is referred to where it lies; other
// text is copied to the end of text_. A text node's text stays one
// contiguous run: extending it either grows its range (when the new piece
// follows it in the same store) or moves it to the end of text_ first.
void Document::append_text_run(NodeId parent, std::string_view utf8, bool may_extend) {
  if (utf8.empty()) return;
  text_index_.built = false;
  text_node_bytes_ += utf8.size();
  const NodeId last = first_child(parent) == kNoNode ? kNoNode : nodes_[parent].last_child;
  if (!may_extend || last == kNoNode || kind(last) != NodeKind::text) {
    const NodeId id = new_node(parent, kTextName);
    const auto length = static_cast<std::uint32_t>(utf8.size());
    if (lies_in_source(utf8)) {
      nodes_[id].set_text_range(static_cast<std::uint32_t>(utf8.data() - source_.text.data()),
                                length);
    } else {
      nodes_[id].set_text_range(store_text(utf8), length);
    }
    return;
  }
  Node& node = nodes_[last];
  const std::uint32_t end = node.text_offset() + node.text_length();
  const auto added = static_cast<std::uint32_t>(utf8.size());
  const bool follows_in_source =
      end <= source_size() && lies_in_source(utf8) && utf8.data() == source_.text.data() + end;
  const bool ends_text = end > source_size() && end - source_size() == text_.size();
  if (follows_in_source) {
    node.set_text_range(node.text_offset(), node.text_length() + added);
    return;
  }
  if (!ends_text) {
    // The node's text lies in the page, or text went elsewhere since it was
    // written: copy it to the end so that it stays one contiguous run.
    // `utf8` may be a view of our own text, which the copy can reallocate.
    const std::less<const char*> before;
    const bool aliased =
        !before(utf8.data(), text_.data()) && before(utf8.data(), text_.data() + text_.size());
    const std::size_t alias_offset = aliased ? utf8.data() - text_.data() : 0;
    std::uint32_t moved_offset = 0;
    if (node.text_offset() >= source_size()) {
      // A piece of text_ itself: append from its offset, as a view of it
      // would not survive the store's growth.
      check_text_room(node.text_length());
      moved_offset = static_cast<std::uint32_t>(source_size() + text_.size());
      text_.append(text_, node.text_offset() - source_size(), node.text_length());
    } else {
      moved_offset = store_text(text_at(node.text_offset(), node.text_length()));
    }
    node.set_text_range(moved_offset, node.text_length());
    if (aliased) utf8 = std::string_view(text_).substr(alias_offset, utf8.size());
  }
  store_text(utf8);
  node.set_text_range(node.text_offset(), node.text_length() + added);
}

void Document::share_source(const SharedText& html) {
  // Offsets into the page and text_ share 32 bits; a page too big for them
  // (far beyond any page the lookups accept) is copied like any other text.
  if (html.text.size() <= kMaxStored / 2) source_ = html;
}

void Document::check_text_room(std::size_t more) {
  if (source_.text.size() + text_.size() + more > kMaxStored)
    throw std::length_error("document too large");
}

std::uint32_t Document::store_text(std::string_view utf8) {
  check_text_room(utf8.size());
  const auto offset = static_cast<std::uint32_t>(source_size() + text_.size());
  text_.append(utf8);
  return offset;
}

// Adds up the stores, each counted by `bytes_of` (what it holds, or what it
// has reserved).
template <typename BytesOf>
std::size_t Document::store_bytes(BytesOf bytes_of) const {
  return sizeof(Document) + bytes_of(nodes_) + bytes_of(text_) + bytes_of(attributes_) +
         bytes_of(attribute_text_) + bytes_of(other_name_spans_) + bytes_of(other_name_text_) +
         bytes_of(name_slots_) + bytes_of(text_index_.spaced) +
         bytes_of(text_index_.fragment_start) + bytes_of(text_index_.fragments);
}

std::size_t Document::memory_usage() const {
  return store_bytes([](const auto& store) {
    return store.capacity() * sizeof(typename std::decay_t<decltype(store)>::value_type);
  });
}

std::size_t Document::memory_in_use() const {
  return store_bytes([](const auto& store) {
    return store.size() * sizeof(typename std::decay_t<decltype(store)>::value_type);
  });
}

// The text index counts in full whether or not a query has built it yet, so
// that the figure depends on the page alone, not on what was asked of it.
std::size_t Document::content_size() const {
  return content_size_without_text_index() + full_text_index_size();
}

std::size_t Document::content_size_without_text_index() const {
  const std::size_t index_in_use = text_index_.spaced.size() +
                                   text_index_.fragment_start.size() * sizeof(std::uint32_t) +
                                   text_index_.fragments.size() * sizeof(TextIndex::Fragments);
  return memory_in_use() - index_in_use - text_.size() + text_node_bytes_;
}

// Growing a store by doubling copies it each time, and on a big page that
// copying (and the fresh pages it writes) costs more than the parse itself.
// So each store gets room for what the page can hold at most:
// - every node but the document is an element that starts at a '<', or a
//   text node that ends at one (or at the end): at most 2 × '<' + 2 nodes;
// - the text is at most the page's bytes (unless references expand or
//   ill-formed bytes become U+FFFD, when the store grows as usual);
// - attribute names and values are at most the page's bytes; attributes
//   are taken as one per tag (the store grows past that by doubling).
// Room that is never written costs address space, not memory (with huge
// pages, at most one partly written 2 MiB page per store).
void Document::reserve_for_page(std::string_view html) {
  const std::size_t opens = count_opens(html);
  nodes_.reserve(std::min<std::size_t>(2 * opens + 2, kMaxStored));
  text_.reserve(html.size());
  attributes_.reserve(std::min<std::size_t>(opens + 16, kMaxStored));
  attribute_text_.reserve(html.size());
}

SharedText share_text(std::string&& text) {
  auto owner = std::make_shared<const std::string>(std::move(text));
  const std::string_view view(*owner);
  return SharedText{std::move(owner), view};
}

}  // namespace zorvek::html
