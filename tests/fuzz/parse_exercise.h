// Parses a page and puts every query and both forms of text to work on it,
// checking what must hold for any input. Shared by the libFuzzer target and
// the unit test that replays the inputs the fuzzer once crashed on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "html/document.h"
#include "unicode/unicode.h"

namespace zorvek::html::fuzz {

// Text extraction costs the length of the text, but every element of a
// deeply nested page holds the text of all below it, so the texts of all
// elements grow with the square of the depth; past this many bytes of text,
// the rest of the elements are skipped so that deep inputs stay quick.
inline constexpr std::size_t kTextBudget = 4'000'000;
// element_by_id and the descendants of one table walk much of the page; they
// are asked this many times at most.
inline constexpr std::size_t kScopedQueries = 32;

// Returns a description of the first broken rule, or an empty string.
inline std::string exercise_parse(std::string_view html) {
  const Document doc = parse(html);
  const std::size_t count = doc.node_count();
  if (count == 0 || doc.kind(doc.root()) != NodeKind::document) return "no document node";

  // Every node is reachable once through the child and sibling links, and
  // its parent link agrees.
  std::size_t reached = 1;
  for (NodeId node = doc.first_child(doc.root()); node != kNoNode;) {
    if (++reached > count) return "walk does not end";
    const NodeId parent = doc.parent(node);
    if (parent == kNoNode || doc.kind(parent) == NodeKind::text) return "bad parent";
    if (doc.kind(node) == NodeKind::text) {
      const std::string_view text = doc.text(node);
      if (text.empty()) return "empty text node";
      if (unicode::sanitize_utf8(text) != text) return "ill-formed UTF-8 in text";
    } else {
      const std::string_view name = doc.tag_name(node);
      if (name.empty()) return "empty tag name";
      if (tag_from_name(name) != doc.tag(node)) return "tag and name disagree";
      for (char c : name)
        if (c >= 'A' && c <= 'Z') return "upper-case tag name";
      if (is_void(doc.tag(node)) && doc.first_child(node) != kNoNode) return "void with content";
    }
    if (doc.first_child(node) != kNoNode) {
      if (doc.parent(doc.first_child(node)) != node) return "child's parent mismatch";
      node = doc.first_child(node);
      continue;
    }
    while (node != doc.root() && doc.next_sibling(node) == kNoNode)
      node = doc.parent(node);
    node = node == doc.root() ? kNoNode : doc.next_sibling(node);
  }
  if (reached != count) return "unreachable nodes";

  // Queries.
  const std::vector<NodeId> cells = doc.descendants(doc.root(), {Tag::td, Tag::th});
  for (std::size_t i = 1; i < cells.size(); ++i)
    if (cells[i] <= cells[i - 1]) return "cells out of order";
  const std::vector<NodeId> tables = doc.descendants(doc.root(), Tag::table);
  for (std::size_t i = 0; i < tables.size() && i < kScopedQueries; ++i) {
    for (NodeId cell : doc.descendants(tables[i], {Tag::td, Tag::th}))
      if (cell <= tables[i]) return "cell before its table";
  }
  std::size_t ids_asked = 0;
  for (NodeId node = 1; node < count; ++node) {
    if (doc.kind(node) != NodeKind::element) continue;
    if (const auto classes = doc.attribute(node, "class")) {
      const std::string_view first = classes->substr(0, classes->find_first_of(" \t\n\f\r"));
      if (!first.empty() && !doc.has_class(node, first)) return "class not found";
    }
    const auto id = doc.attribute(node, "id");
    if (id && ids_asked < kScopedQueries) {
      ++ids_asked;
      const NodeId found = doc.element_by_id(*id);
      if (found == kNoNode || found > node || doc.attribute(found, "id") != *id)
        return "element_by_id wrong";
      doc.has_ancestor_with_id(node, *id);
    }
  }

  // Both forms of text of every element, as far as the budget reaches.
  std::size_t spent = 0;
  for (NodeId node = 0; node < count && spent < kTextBudget; ++node) {
    if (doc.kind(node) == NodeKind::text) continue;
    const std::string spaced = doc.spaced_text(node);
    const std::string joined = doc.joined_text(node);
    spent += spaced.size() + joined.size() + 1;
    if (unicode::trim(spaced) != spaced || unicode::trim(joined) != joined) return "untrimmed text";
    if (joined.size() > spaced.size()) return "joined longer than spaced";
    if (unicode::sanitize_utf8(spaced) != spaced) return "ill-formed UTF-8 in spaced text";
  }
  return {};
}

}  // namespace zorvek::html::fuzz
