// The document tree through its building interface: links, names,
// attributes, queries and the two forms of text.
#include "html/document.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvek::html {
namespace {

// U+00A0 counts as white space when text fragments are trimmed, yet does not separate class names;
// the tests below use it for both. Being a `std::string`, it can be joined to literals with `+` in
// the case tables.
const std::string kNbsp = "\u00A0";

TEST(DocumentTest, LinksChildrenInOrder) {
  Document doc;
  const NodeId table = doc.append_element(doc.root(), "table", {});
  const NodeId row = doc.append_element(table, "tr", {});
  const NodeId cell = doc.append_element(row, "td", {});
  doc.append_text(cell, "a");
  // Appended to the row after text has gone into the cell, so the sibling link must come from the
  // row's own last child and not from the node added last.
  const NodeId second = doc.append_element(row, "th", {});

  EXPECT_EQ(doc.kind(doc.root()), NodeKind::document);
  EXPECT_EQ(doc.parent(doc.root()), kNoNode);
  EXPECT_EQ(doc.first_child(doc.root()), table);
  EXPECT_EQ(doc.parent(cell), row);
  EXPECT_EQ(doc.first_child(row), cell);
  EXPECT_EQ(doc.next_sibling(cell), second);
  EXPECT_EQ(doc.next_sibling(second), kNoNode);
  const NodeId text = doc.first_child(cell);
  EXPECT_EQ(doc.kind(text), NodeKind::text);
  EXPECT_EQ(doc.text(text), "a");
  EXPECT_EQ(doc.first_child(text), kNoNode);
  EXPECT_EQ(doc.tag(second), Tag::th);
  // Six nodes: the document root, table, tr, td, the text "a" and th. The root counts as a node
  // too.
  EXPECT_EQ(doc.node_count(), 6u);
}

TEST(DocumentTest, NamesKnownAndOtherAreLowerCase) {
  struct Case {
    std::string_view name;
    Tag tag;
    std::string_view stored;
  };
  // Known names match in either letter case and only as a whole: "t" is a mere prefix of known
  // names and "tablex" runs past one, so both are `Tag::other`. Names outside the enumeration are
  // kept as text, folded to lower case, as "Span" becomes "span".
  const Case cases[] = {
      {"td", Tag::td, "td"},
      {"template", Tag::template_, "template"},
      {"TD", Tag::td, "td"},
      {"custom-el", Tag::other, "custom-el"},
      {"Span", Tag::other, "span"},
      {"t", Tag::other, "t"},
      {"tablex", Tag::other, "tablex"},
      {"xmp", Tag::xmp, "xmp"},
  };
  Document doc;
  for (const Case& c : cases) {
    const NodeId element = doc.append_element(doc.root(), c.name, {});
    EXPECT_EQ(doc.tag(element), c.tag) << c.name;
    EXPECT_EQ(doc.tag_name(element), c.stored) << c.name;
  }
  // An interned name is shared, not stored again.
  const NodeId again = doc.append_element(doc.root(), "custom-el", {});
  EXPECT_EQ(doc.tag_name(again), "custom-el");
}

TEST(DocumentTest, ForeignIdsReadAsEmptyAndMisuseThrows) {
  Document doc;
  doc.append_text(doc.root(), "x");
  const NodeId text = doc.first_child(doc.root());
  // The document holds just the root and one text node, so 99 names no node. Queries answer such
  // an id with an empty result, while appending below it throws.
  for (NodeId id : {kNoNode, NodeId{99}}) {
    EXPECT_EQ(doc.parent(id), kNoNode);
    EXPECT_EQ(doc.first_child(id), kNoNode);
    EXPECT_EQ(doc.next_sibling(id), kNoNode);
    EXPECT_EQ(doc.tag_name(id), "");
    EXPECT_EQ(doc.text(id), "");
    EXPECT_EQ(doc.attribute(id, "id"), std::nullopt);
    EXPECT_EQ(doc.spaced_text(id), "");
    EXPECT_TRUE(doc.descendants(id, Tag::td).empty());
    EXPECT_FALSE(doc.has_ancestor_with_id(id, "x"));
    EXPECT_EQ(doc.next_in(id, doc.root()), kNoNode);
    EXPECT_EQ(doc.next_in(id, id, Document::Step::past_children), kNoNode);
    EXPECT_THROW(doc.append_element(id, "p", {}), std::invalid_argument);
  }
  // A scope that is no ancestor ends the walk at the root.
  EXPECT_EQ(doc.next_in(text, NodeId{99}), kNoNode);
  // The text node is a valid id, but text cannot be a parent, so both kinds of append refuse it
  // just as they refuse a foreign id.
  EXPECT_THROW(doc.append_element(text, "p", {}), std::invalid_argument);
  EXPECT_THROW(doc.append_text(text, "y"), std::invalid_argument);
  EXPECT_EQ(doc.spaced_text(text), "x");
}

TEST(DocumentTest, ManyOtherNamesStayDistinct) {
  Document doc;
  std::vector<NodeId> elements;
  // The second round repeats the 3000 names of the first, so `elements[i]` and `elements[i +
  // 3000]` carry the same name. Names are read back only after all 6000 appends, which shows that
  // later additions leave earlier names intact.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 3000; ++i)
      elements.push_back(doc.append_element(doc.root(), "x" + std::to_string(i), {}));
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(doc.tag_name(elements[i]), "x" + std::to_string(i));
    EXPECT_EQ(doc.tag_name(elements[i + 3000]), "x" + std::to_string(i));
  }
}

TEST(DocumentTest, TagFromNameKnowsEveryTag) {
  // Relies on the enumerators being contiguous from 1 and on `xmp` being the last. A tag added
  // after `xmp` would go untested until this bound moves.
  for (int value = 1; value <= static_cast<int>(Tag::xmp); ++value) {
    const auto tag = static_cast<Tag>(value);
    EXPECT_EQ(tag_from_name(tag_to_name(tag)), tag) << tag_to_name(tag);
  }
  EXPECT_EQ(tag_from_name(""), Tag::other);
  EXPECT_EQ(tag_from_name("Td"), Tag::other);  // callers pass lower case
}

TEST(DocumentTest, AdjacentTextFormsOneFragment) {
  Document doc;
  const NodeId p = doc.append_element(doc.root(), "p", {});
  const NodeId q = doc.append_element(doc.root(), "p", {});
  doc.append_text(p, "one ");
  doc.append_text(q, "other");
  doc.append_text(p, "two");  // extends p's text although q's came in between
  // The element ends the run of adjacent text, so "three" starts a node of its own instead of
  // extending "one two".
  doc.append_element(p, "br", {});
  doc.append_text(p, "three");

  const NodeId first = doc.first_child(p);
  EXPECT_EQ(doc.text(first), "one two");
  EXPECT_EQ(doc.text(doc.first_child(q)), "other");
  // Two steps along the siblings: from "one two" over the br to "three".
  EXPECT_EQ(doc.text(doc.next_sibling(doc.next_sibling(first))), "three");
  doc.append_text(p, "");  // empty text adds no node
  // Seven nodes: the root, two p, "one two", "other", br and "three". The extended text and the
  // empty one added none.
  EXPECT_EQ(doc.node_count(), 7u);
}

TEST(DocumentTest, AttributesFirstOfRepeatedWins) {
  Document doc;
  // Attribute names compare without regard to ASCII case, so "HREF" repeats "href" and its value
  // is dropped. A lookup folds its argument too, as "Href" below shows.
  const NodeId a = doc.append_element(
      doc.root(), "a", {{"href", "?id=1&dotaz=x"}, {"HREF", "second"}, {"title", ""}});
  const NodeId b = doc.append_element(doc.root(), "b", {{"id", "next"}});
  EXPECT_EQ(doc.attribute(a, "href"), "?id=1&dotaz=x");
  EXPECT_EQ(doc.attribute(a, "Href"), "?id=1&dotaz=x");
  // A present but empty value reads as "", distinct from the `std::nullopt` of an absent
  // attribute.
  EXPECT_EQ(doc.attribute(a, "title"), "");
  EXPECT_EQ(doc.attribute(a, "id"), std::nullopt);  // b's attribute is not a's
  EXPECT_EQ(doc.attribute(b, "id"), "next");
  EXPECT_EQ(doc.attribute(doc.root(), "id"), std::nullopt);
}

// Each element reads only its own attributes, whether its neighbours in
// the store have none, are text, or were appended to other parents later.
TEST(DocumentTest, AttributesBelongToTheirOwnElementOnly) {
  Document doc;
  const NodeId outer = doc.append_element(doc.root(), "div", {{"id", "outer"}});
  const NodeId bare = doc.append_element(outer, "b", {});
  doc.append_text(bare, "t");
  const NodeId pair = doc.append_element(outer, "i", {{"x", "2"}, {"y", "3"}});
  doc.append_text(outer, "text");
  const NodeId sibling = doc.append_element(doc.root(), "s", {{"z", "4"}});
  // A child of the outer div that is stored after the sibling s, so an element's place in the tree
  // says nothing about where its attributes lie in the store.
  const NodeId late_child = doc.append_element(outer, "u", {{"x", "late"}});
  const NodeId last_bare = doc.append_element(doc.root(), "br", {});
  struct Case {
    NodeId element;
    std::string_view name;
    std::optional<std::string_view> expected;
  };
  // Names recur on purpose: "x" belongs to both the i and the u, so a lookup that strayed into a
  // neighbour's attributes would return a value where none is expected. The last case asks for the
  // id after the last appended node, which reads as having no attributes.
  const Case cases[] = {
      {outer, "id", "outer"},
      {outer, "x", std::nullopt},
      {bare, "id", std::nullopt},
      {bare, "x", std::nullopt},
      {pair, "x", "2"},
      {pair, "y", "3"},
      {pair, "z", std::nullopt},
      {sibling, "z", "4"},
      {sibling, "x", std::nullopt},
      {late_child, "x", "late"},
      {last_bare, "z", std::nullopt},
      {last_bare + 1, "x", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(doc.attribute(c.element, c.name), c.expected) << c.element << " " << c.name;
}

TEST(DocumentTest, ClassIsListSplitAtAsciiWhiteSpace) {
  struct Case {
    std::string classes;
    std::string_view name;
    bool expected;
  };
  // A name must equal one whole item of the list, case included. A name that is empty or holds a
  // space can equal no item, so "a b" is not found even where the attribute is exactly "a b".
  const Case cases[] = {
      {"screen", "screen", true},
      {" a\tscreen\nb\f", "screen", true},
      {"screens", "screen", false},
      {"Screen", "screen", false},
      {"a b", "a b", false},
      {"a b", "", false},
      {"x" + kNbsp + "screen", "screen", false},  // no-break space does not split
  };
  for (const Case& c : cases) {
    Document doc;
    const NodeId div = doc.append_element(doc.root(), "div", {{"class", c.classes}});
    EXPECT_EQ(doc.has_class(div, c.name), c.expected) << c.classes << " / " << c.name;
  }
  Document doc;
  // An element without a class attribute has no classes.
  EXPECT_FALSE(doc.has_class(doc.append_element(doc.root(), "div", {}), "screen"));
}

TEST(DocumentTest, DescendantsInDocumentOrder) {
  Document doc;
  const NodeId table = doc.append_element(doc.root(), "table", {});
  const NodeId row = doc.append_element(table, "tr", {});
  const NodeId th = doc.append_element(row, "th", {});
  const NodeId td = doc.append_element(row, "td", {});
  const NodeId nested = doc.append_element(td, "td", {});  // an unclosed cell
  const NodeId inner_table = doc.append_element(nested, "table", {});
  const NodeId last = doc.append_element(row, "th", {});
  doc.append_element(doc.root(), "td", {});  // outside the scope

  // Each element comes before its own descendants, and these before its next sibling: the nested
  // td stands between its parent td and the last th.
  EXPECT_EQ(doc.descendants(table, {Tag::td, Tag::th}),
            (std::vector<NodeId>{th, td, nested, last}));
  EXPECT_EQ(doc.descendants(table, Tag::td), (std::vector<NodeId>{td, nested}));
  // The scope itself is left out: the outer table has the wanted tag, but only the inner one is
  // returned.
  EXPECT_EQ(doc.descendants(table, Tag::table), (std::vector<NodeId>{inner_table}));
  // From the root the td outside the table is counted as well: td, nested and that one.
  EXPECT_EQ(doc.descendants(doc.root(), Tag::td).size(), 3u);
  EXPECT_TRUE(doc.descendants(last, Tag::td).empty());
}

TEST(DocumentTest, ElementByIdAndAncestors) {
  Document doc;
  const NodeId outer = doc.append_element(doc.root(), "div", {{"id", "dalsiz"}});
  const NodeId inner = doc.append_element(outer, "p", {{"id", "x"}});
  const NodeId link = doc.append_element(inner, "a", {{"href", "?id=1"}});
  const NodeId later = doc.append_element(doc.root(), "p", {{"id", "x"}});

  // Two elements have the id "x"; the first in document order is returned. Ids compare with case,
  // so "Dalsiz" finds nothing.
  EXPECT_EQ(doc.element_by_id("x"), inner);
  EXPECT_EQ(doc.element_by_id("dalsiz"), outer);
  EXPECT_EQ(doc.element_by_id("Dalsiz"), kNoNode);
  EXPECT_EQ(doc.element_by_id("missing"), kNoNode);
  EXPECT_TRUE(doc.has_ancestor_with_id(link, "dalsiz"));
  EXPECT_TRUE(doc.has_ancestor_with_id(link, "x"));
  EXPECT_FALSE(doc.has_ancestor_with_id(outer, "dalsiz"));  // not the node itself
  // This p shares the id "x" with the inner one but hangs from the root, so the div is not among
  // its ancestors.
  EXPECT_FALSE(doc.has_ancestor_with_id(later, "dalsiz"));
}

// Builds <div> a <br> b <span> c </span> <X> d </X> </div> with X one of
// the elements whose text does not count, at some depth below the div.
TEST(DocumentTest, TextOfScriptStyleTemplateRubyIsSilent) {
  for (std::string_view silent : {"script", "style", "template", "rt", "rp"}) {
    Document doc;
    const NodeId div = doc.append_element(doc.root(), "div", {});
    doc.append_text(div, " a ");
    doc.append_element(div, "br", {});
    doc.append_text(div, "b");
    doc.append_text(doc.append_element(div, "span", {}), "c");
    const NodeId hidden = doc.append_element(div, silent, {});
    doc.append_text(hidden, "hidden");
    const NodeId deep = doc.append_element(doc.append_element(hidden, "table", {}), "td", {});
    doc.append_text(deep, "deep");
    doc.append_text(div, "d");

    // The fragments "a", "b", "c" and "d" are trimmed and then joined with one space;
    // `joined_text` puts nothing between them. The silent element adds neither text nor an extra
    // space.
    EXPECT_EQ(doc.spaced_text(div), "a b c d") << silent;
    EXPECT_EQ(doc.joined_text(div), "abcd") << silent;
    // Silence holds also when the silent element, or a node inside it, is itself the start of the
    // query.
    EXPECT_EQ(doc.spaced_text(hidden), "") << silent;
    EXPECT_EQ(doc.spaced_text(deep), "") << silent;  // below it at any depth
    EXPECT_EQ(doc.spaced_text(doc.first_child(deep)), "") << silent;
  }
}

TEST(DocumentTest, FragmentsTrimmedOfTheTwentyNineSpaces) {
  struct Case {
    std::vector<std::string> fragments;  // each its own cell child, split by <br>
    std::string spaced;
    std::string joined;
  };
  // A fragment of white space alone vanishes without leaving a second separator: " \t foo \n", "
  // ", "bar " give "foo bar". Only the ends are trimmed, so a no-break space between letters
  // stays. "\x1C" and "a" are separate literals because the hex escape would otherwise take in the
  // "a".
  const Case cases[] = {
      {{"foo", "bar"}, "foo bar", "foobar"},
      {{" \t foo \n", "  ", "bar "}, "foo bar", "foobar"},
      {{kNbsp + "a" + kNbsp + "b" + kNbsp}, "a" + kNbsp + "b", "a" + kNbsp + "b"},
      {{kNbsp + kNbsp, "x"}, "x", "x"},
      {{"\u3000ž\u2003", "\u0085\u200A\u205F\u2028\u2029\u202F\u1680"}, "ž", "ž"},
      {{"\x1C"
        "a\x1F",
        "\u200B"},
       "a \u200B",
       "a\u200B"},  // U+200B is no space
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    Document doc;
    const NodeId cell = doc.append_element(doc.root(), "td", {});
    for (const std::string& fragment : c.fragments) {
      doc.append_text(cell, fragment);
      // Without the br the next append would extend the same text node, and the fragments would be
      // trimmed as one.
      doc.append_element(cell, "br", {});
    }
    EXPECT_EQ(doc.spaced_text(cell), c.spaced);
    EXPECT_EQ(doc.joined_text(cell), c.joined);
  }
}

// The text index is built on the first text query and follows later
// additions, also those to an element that is not the last one added.
TEST(DocumentTest, TextFollowsTheTreeAsItGrows) {
  Document doc;
  const NodeId p = doc.append_element(doc.root(), "p", {});
  const NodeId q = doc.append_element(doc.root(), "p", {});
  doc.append_text(q, " q1 ");
  EXPECT_EQ(doc.spaced_text(doc.root()), "q1");
  // Appended after q's text but standing before it in the tree, so the index must follow tree
  // order and not the order of additions.
  doc.append_text(p, "p1");
  // Extends q's existing text to " q1 more", a single fragment. The space before "more" is thus
  // the text's own, not a separator.
  doc.append_text(q, "more");
  EXPECT_EQ(doc.spaced_text(doc.root()), "p1 q1 more");
  doc.append_text(doc.append_element(p, "b", {}), "p2");
  EXPECT_EQ(doc.spaced_text(doc.root()), "p1 p2 q1 more");
  EXPECT_EQ(doc.joined_text(p), "p1p2");
  EXPECT_EQ(doc.spaced_text(q), "q1 more");
  // Begin and end are offsets into the whole document's spaced text, with the end exclusive. The
  // range is taken after the last append, since additions earlier in the tree shift the text
  // behind them.
  const Document::TextRange range = doc.spaced_text_range(q);
  EXPECT_EQ(doc.all_spaced_text().substr(range.begin, range.end - range.begin), "q1 more");
}

// Nesting depth costs no stack: building, querying, text and destruction are
// all loops.
TEST(DocumentTest, DeepNestingNeedsNoRecursion) {
  // Deep enough that a function calling itself once per level would be likely to overflow the
  // stack.
  constexpr int kDepth = 200'000;
  // Held by pointer so that `reset()` at the end runs the destructor on the deep tree inside the
  // test body.
  auto doc = std::make_unique<Document>();
  NodeId node = doc->root();
  for (int i = 0; i < kDepth; ++i)
    node = doc->append_element(
        node, "div", i == 0 ? std::vector<Attribute>{{"id", "top"}} : std::vector<Attribute>{});
  doc->append_text(node, " bottom ");
  const NodeId cell = doc->append_element(node, "td", {{"id", "cell"}});

  EXPECT_EQ(doc->descendants(doc->root(), Tag::div).size(), static_cast<std::size_t>(kDepth));
  EXPECT_EQ(doc->element_by_id("cell"), cell);
  // The id "top" is on the outermost div alone, so the search climbs all 200,000 levels.
  EXPECT_TRUE(doc->has_ancestor_with_id(cell, "top"));
  EXPECT_EQ(doc->spaced_text(doc->root()), "bottom");
  EXPECT_EQ(doc->joined_text(doc->first_child(doc->root())), "bottom");
  doc.reset();
}

}  // namespace
}  // namespace zorvek::html
