// The text of chosen elements, read from an index of their subtrees alone,
// is the text the document gives for them, wherever they lie.
#include "html/element_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/document.h"

namespace zorvek::html {
namespace {

struct Case {
  const char* name;
  std::string html;
  std::vector<Tag> chosen;  // every element with one of these tags is listed
};

class ElementTextsTest : public ::testing::TestWithParam<Case> {};

// Every listed element's text equals the document's, and the index holds no
// text from outside the listed elements.
TEST_P(ElementTextsTest, ListedElementsReadAsTheDocumentGivesThem) {
  const Document doc = parse(GetParam().html);
  std::vector<NodeId> elements;
  for (const Tag tag : GetParam().chosen) {
    const std::vector<NodeId> found = doc.descendants(doc.root(), tag);
    elements.insert(elements.end(), found.rbegin(), found.rend());  // any order will do
  }
  const ElementTexts texts(doc, elements);
  for (const NodeId element : elements) {
    EXPECT_EQ(texts.spaced_text(element), doc.spaced_text(element)) << doc.tag_name(element);
    const Document::TextRange range = texts.spaced_text_range(element);
    EXPECT_EQ(texts.all_spaced_text().substr(range.begin, range.end - range.begin),
              doc.spaced_text(element));
  }
  EXPECT_LE(texts.all_spaced_text().size(), doc.all_spaced_text().size());
  EXPECT_EQ(texts.all_spaced_text().find("prose"), std::string_view::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ElementTextsTest,
    ::testing::Values(
        Case{"apart",
             "<p>prose</p><table><tr><td> a </td><td>b<br>c</td></tr></table><p>prose",
             {Tag::td}},
        Case{"nested_tables",
             "<table><tr><td>x<table><tr><td>inner</td></tr></table>y</td></tr></table>prose",
             {Tag::td, Tag::table}},
        Case{"unclosed_cells", "prose<table><tr><td>1<td>2<td>3<td>", {Tag::td, Tag::tr}},
        Case{"silenced",
             "<td>a<script>prose</script><rt>prose</rt>b</td><td><style>prose</style>",
             {Tag::td}},
        Case{"empty_and_none", "<td></td><td>  </td>prose", {Tag::td, Tag::th}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ElementTextsTest, AnElementNotListedHasNoText) {
  const Document doc = parse("<p>prose</p><td>cell</td>");
  const ElementTexts texts(doc, doc.descendants(doc.root(), Tag::td));
  EXPECT_EQ(texts.spaced_text(doc.descendants(doc.root(), Tag::p).front()), "");
  EXPECT_EQ(texts.spaced_text(kNoNode), "");
  EXPECT_EQ(texts.all_spaced_text(), "cell");
}

}  // namespace
}  // namespace zorvek::html
