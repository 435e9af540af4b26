// The homonym entries a page offers: links whose address carries "?id=",
// inside the element with id "dalsiz" or inside "screen" divisions.
#include <set>
#include <utility>

#include "lookup/analysis.h"
#include "lookup/form_query.h"
#include "lookup/tree_walk.h"
#include "lookup/unicode/unicode.h"

namespace zorvek::lookup {

namespace {

using html::Document;
using html::NodeId;
using html::Tag;

// The "dalsiz" element first, then every "screen" division in document
// order; the whole document only when the page has neither.
// One walk finds both kinds of scope.
std::vector<NodeId> homonym_scopes(const Document& doc) {
  NodeId entry_list = html::kNoNode;
  std::vector<NodeId> screens;
  const NodeId root = doc.root();
  for (NodeId node = doc.first_child(root); node != html::kNoNode;
       node = next_in_document_order(doc, node, root)) {
    if (doc.kind(node) != html::NodeKind::element) continue;
    if (entry_list == html::kNoNode && doc.attribute(node, "id") == "dalsiz") entry_list = node;
    if (doc.tag(node) == Tag::div && doc.has_class(node, "screen")) screens.push_back(node);
  }
  std::vector<NodeId> scopes;
  if (entry_list != html::kNoNode) scopes.push_back(entry_list);
  scopes.insert(scopes.end(), screens.begin(), screens.end());
  if (scopes.empty()) scopes.push_back(root);
  return scopes;
}

// The entry a link points at, or nothing when it lacks a text or an id.
std::optional<HomonymItem> entry_of_link(const Document& doc, NodeId a) {
  const std::optional<std::string_view> href = doc.attribute(a, "href");
  if (!href || href->find("?id=") == std::string_view::npos) return std::nullopt;
  HomonymItem item;
  item.lemma_text = doc.joined_text(a);
  const std::vector<FormField> fields = parse_form_query(url_query(*href));
  item.id_value = std::string(unicode::trim(first_form_value(fields, "id")));
  item.dotaz = std::string(unicode::trim(first_form_value(fields, "dotaz")));
  if (item.lemma_text.empty() || item.id_value.empty()) return std::nullopt;
  return item;
}

std::vector<HomonymItem> collect_homonyms(const Document& doc) {
  std::vector<HomonymItem> items;
  // Scopes may overlap (a "screen" division may hold the "dalsiz" element);
  // an entry seen before, by text and id, is not offered twice.
  std::set<std::pair<std::string, std::string>> seen;
  for (const NodeId scope : homonym_scopes(doc)) {
    for (const NodeId a : doc.descendants(scope, Tag::a)) {
      std::optional<HomonymItem> item = entry_of_link(doc, a);
      if (!item || !seen.emplace(item->lemma_text, item->id_value).second) continue;
      items.push_back(std::move(*item));
    }
  }
  return items;
}

}  // namespace

std::vector<HomonymItem> extract_homonyms(const Document& doc) {
  try {
    return collect_homonyms(doc);
  } catch (...) {
    return {};
  }
}

}  // namespace zorvek::lookup
