// The homonym entries a page offers: links whose address carries "?id=",
// inside the element with id "dalsiz" or inside "screen" divisions.
#include <cstdint>
#include <set>
#include <utility>

#include "analysis/analysis.h"
#include "analysis/form_query.h"
#include "html/tree_walk.h"
#include "unicode/unicode.h"

namespace zorvek::analysis {

namespace {

using html::Document;
using html::NodeId;
using html::Tag;

// The links to read, in order: those below the "dalsiz" element, then those
// below any "screen" division in document order; those of the whole document
// only when the page has neither. Scopes are subtrees, so two of them are
// nested or apart, and a division inside an earlier one repeats only links
// already read; reading every link that has a division above it, once, gives
// the same entries after the removal of repeats. One walk finds the scopes and
// the links in divisions, with a count of open divisions instead of a walk of
// each division, which for unclosed nested divisions would cost the square
// of the page.
std::vector<NodeId> candidate_links(const Document& doc, html::StopFlag stop) {
  NodeId entry_list = html::kNoNode;
  bool has_screen = false;
  std::uint64_t open_screens = 0;
  std::vector<NodeId> in_screens;
  const auto is_screen = [&](NodeId node) {
    return doc.tag(node) == Tag::div && doc.has_class(node, "screen");
  };
  const auto enter = [&](NodeId node) {
    if (doc.kind(node) != html::NodeKind::element) return;
    if (entry_list == html::kNoNode && doc.attribute(node, "id") == kEntryListId) entry_list = node;
    if (doc.tag(node) == Tag::a && open_screens > 0) in_screens.push_back(node);
    if (is_screen(node)) {
      has_screen = true;
      ++open_screens;
    }
  };
  const auto leave = [&](NodeId node) {
    if (is_screen(node)) --open_screens;
  };
  if (!html::walk_with_exits(doc, doc.root(), enter, leave, stop)) return {};
  if (entry_list == html::kNoNode && !has_screen) return doc.descendants(doc.root(), Tag::a);
  std::vector<NodeId> links;
  if (entry_list != html::kNoNode) links = doc.descendants(entry_list, Tag::a);
  links.insert(links.end(), in_screens.begin(), in_screens.end());
  return links;
}

// The most bytes of link text read from one page, 16 MiB. A handbook page's
// entry links hold a word each; only links that are never closed, each
// holding the text of all that follows, come near it, and their texts grow
// with the square of the page. Such a page is read as giving no entries, as
// any other fault of the walk.
constexpr std::size_t kMaxLinkTextBytes = std::size_t{16} << 20;

// The link's address when it points at an entry.
std::optional<std::string_view> entry_address(const Document& doc, NodeId a) {
  const std::optional<std::string_view> href = doc.attribute(a, "href");
  if (!href || href->find("?id=") == std::string_view::npos) return std::nullopt;
  return href;
}

// Whether the texts of the links that point at entries stay within
// kMaxLinkTextBytes; counted before any is written out.
bool link_texts_fit(const Document& doc, const std::vector<NodeId>& links, html::StopFlag stop) {
  std::size_t total = 0;
  for (const NodeId a : links) {
    if (stop.poll()) return false;
    if (!entry_address(doc, a)) continue;
    const Document::TextRange range = doc.spaced_text_range(a);
    total += range.end - range.begin;
    if (total > kMaxLinkTextBytes) return false;
  }
  return true;
}

// The entry a link points at, or nothing when it lacks a text or an id.
std::optional<HomonymItem> entry_of_link(const Document& doc, NodeId a) {
  const std::optional<std::string_view> href = entry_address(doc, a);
  if (!href) return std::nullopt;
  HomonymItem item;
  item.lemma_text = doc.joined_text(a);
  const std::vector<FormField> fields = parse_form_query(url_query(*href));
  item.id_value = std::string(unicode::trim(first_form_value(fields, "id")));
  item.dotaz = std::string(unicode::trim(first_form_value(fields, "dotaz")));
  if (item.lemma_text.empty() || item.id_value.empty()) return std::nullopt;
  return item;
}

std::vector<HomonymItem> collect_homonyms(const Document& doc, html::StopFlag stop) {
  std::vector<HomonymItem> items;
  // Scopes may overlap (a "screen" division may hold the "dalsiz" element);
  // an entry seen before, by text and id, is not offered twice.
  std::set<std::pair<std::string, std::string>> seen;
  const std::vector<NodeId> links = candidate_links(doc, stop);
  if (!link_texts_fit(doc, links, stop)) return items;
  for (const NodeId a : links) {
    if (stop.poll()) return {};
    std::optional<HomonymItem> item = entry_of_link(doc, a);
    if (!item || !seen.emplace(item->lemma_text, item->id_value).second) continue;
    items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace

// Nothing in the walk fails but allocation, and running out of memory is the
// lookup's failure to report, not a page without entries.
std::vector<HomonymItem> extract_homonyms(const Document& doc, html::StopFlag stop) {
  return collect_homonyms(doc, stop);
}

}  // namespace zorvek::analysis
