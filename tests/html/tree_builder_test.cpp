// The tree that parse() builds from markup: the tags as they stand, no end
// tag implied, nothing moved; and the text that comes out of it.
#include "html/tree_builder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "html/document.h"
#include "support/cancel_timing.h"

namespace zorvek::html {
namespace {

// Writes the tree below `scope` as `name(children)`, text as "text", children
// separated by one space; attributes are left out. A loop, like every walk.
std::string outline(const Document& doc, NodeId scope) {
  std::string out;
  NodeId node = doc.first_child(scope);
  while (node != kNoNode) {
    // A space goes between siblings only: not at the start, and not after an opening parenthesis.
    // Text always ends in its closing quote, so a '(' at the end of a text is not taken for one.
    if (!out.empty() && out.back() != '(') out += ' ';
    if (doc.kind(node) == NodeKind::text) {
      out += '"';
      out += doc.text(node);
      out += '"';
    } else {
      out += doc.tag_name(node);
      if (doc.first_child(node) != kNoNode) {
        out += '(';
        // Going down skips the climb below. An element without children writes no parentheses,
        // because the climb starts at its parent.
        node = doc.first_child(node);
        continue;
      }
    }
    // Climb until a next sibling, closing the parentheses of finished parents.
    while (node != scope && doc.next_sibling(node) == kNoNode) {
      // Each step up ends one element whose children are all written. For "<b>x" the walk writes
      // b( and "x", climbs to b and adds ')', then climbs to the scope and adds nothing, as the
      // scope's own name was never written.
      node = doc.parent(node);
      if (node != scope) out += ')';
    }
    // Back at the scope the walk is over. Taking its next sibling instead would run on into nodes
    // outside the scope.
    node = node == scope ? kNoNode : doc.next_sibling(node);
  }
  return out;
}

// One markup sample with the outline expected of it. The name becomes part of the test's name, so
// it must be unique within the suite and hold only letters, digits and underscores.
struct TreeCase {
  std::string_view name;
  // A string and not a C string, because one case holds NUL bytes.
  std::string html;
  std::string tree;
};

class TreeShapeTest : public testing::TestWithParam<TreeCase> {};

// Every case is parsed twice: from a view, copying the text it keeps, and
// from a shared page, reading unchanged text where it lies in the page.
std::vector<Document> both_parses(const std::string& html) {
  std::vector<Document> parses;
  parses.push_back(parse(html));
  // The shared page is made from a copy of its own, and nothing here holds on to it. The callers
  // read the document after this function has returned, so these tests also rely on the document
  // keeping the page's text readable.
  parses.push_back(parse(share_text(std::string(html))));
  return parses;
}

// Both parses must give the same outline, so a difference between copied text and text read in
// place shows up as a failure of the case. The markup is printed on failure, since the two parses
// are not told apart by name.
TEST_P(TreeShapeTest, BuildsTheTagsAsTheyStand) {
  for (const Document& doc : both_parses(GetParam().html))
    EXPECT_EQ(outline(doc, doc.root()), GetParam().tree) << GetParam().html;
}

// In the first case the second cell opens inside the first, since nothing implies the missing end
// tag; </tr> then closes both cells and the row, and the next row is a sibling. In the NUL case
// the length 21 is given because a literal alone would end at its first NUL: 10 bytes up to the b,
// 8 for </style>, 3 for the rest. NUL turns into U+FFFD in raw text but stays in ordinary text.
// Literals are split before a "b" that would otherwise be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeShapeTest,
    testing::Values(
        TreeCase{"omitted_cell_ends_nest_cells", "<table><tr><td>a<td>b</tr><tr><td>c</table>x",
                 R"(table(tr(td("a" td("b"))) tr(td("c"))) "x")"},
        TreeCase{"end_tag_closes_several", "<div><p><b>x</div>y", R"(div(p(b("x"))) "y")"},
        TreeCase{"end_tag_closes_most_recent_of_its_name", "<b>1<i>2<b>3</b>4</b>5",
                 R"(b("1" i("2" b("3") "4")) "5")"},
        TreeCase{"stray_end_tag_closes_nothing_but_ends_the_text", "<p>a</span>b</p>",
                 R"(p("a" "b"))"},
        TreeCase{"stray_end_tags_of_void_and_closed", "<p>a</p>b</p>c</br>d</img>e",
                 R"(p("a") "b" "c" "d" "e")"},
        TreeCase{"no_p_implied", "<p>one<p>two<div>three</div>",
                 R"(p("one" p("two" div("three"))))"},
        TreeCase{"void_elements_take_no_content", "<br>a<img src=x>b<hr><input><meta><link><wbr>c",
                 R"(br "a" img "b" hr input meta link wbr "c")"},
        TreeCase{"self_closing_slash_opens_non_void", "<td/>x<br/>y<div/>z</div>w",
                 R"(td("x" br "y" div("z") "w"))"},
        TreeCase{"upper_case_names", "<TABLE><Tr><TD CLASS=A>x</td></TR></table>",
                 R"(table(tr(td("x"))))"},
        TreeCase{"script_keeps_markup_as_text",
                 R"(<div><script>if (a</div>) x = "<table>";</script></div>)",
                 R"(div(script("if (a</div>) x = "<table>";")))"},
        TreeCase{"style_is_raw_text", "<style>td > b { x: '&amp;' }</style>",
                 R"(style("td > b { x: '&amp;' }"))"},
        TreeCase{"title_and_textarea_resolve_references",
                 "<title>a &amp; <b></title><textarea><p>&lt;</textarea>",
                 R"(title("a & <b>") textarea("<p><"))"},
        TreeCase{"raw_text_elements", "<xmp><i></xmp><iframe><i></iframe><noembed><i></noembed>",
                 R"(xmp("<i>") iframe("<i>") noembed("<i>"))"},
        TreeCase{"noscript_is_markup", "<noscript><p>x</p></noscript>", R"(noscript(p("x")))"},
        TreeCase{"plaintext_runs_to_the_end", "<plaintext></plaintext><b>",
                 R"(plaintext("</plaintext><b>"))"},
        TreeCase{"comment_separates_fragments", "a<!-- c -->b<?pi?>c", R"("a" "b" "c")"},
        TreeCase{"doctype_is_no_node_but_ends_the_text", "<!DOCTYPE html>a<!doctype x>b",
                 R"("a" "b")"},
        TreeCase{"line_breaks_normalised", "a\r\nb\rc", "\"a\nb\nc\""},
        TreeCase{"invalid_utf8_reads_as_replacement",
                 "<p>a\xFF"
                 "b\xC3</p>",
                 "p(\"a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD\")"},
        TreeCase{"unknown_elements_nest", "<x-a><foo>1</x-a>2", R"(x-a(foo("1")) "2")"},
        TreeCase{"table_content_not_moved", "<table>text<div>d</div><tr><td>c",
                 R"(table("text" div("d") tr(td("c"))))"},
        TreeCase{"references_inside_one_fragment", "<p>a &amp; b&lt;c&gt;</p>&amp;d&amp;<b>&lt;",
                 R"(p("a & b<c>") "&d&" b("<"))"},
        TreeCase{"fragments_interleaved_with_references", "x&amp;<i>y&amp;</i>z&amp;w",
                 R"("x&" i("y&") "z&w")"},
        TreeCase{"raw_text_nul_inside_text", std::string("<style>a\0b</style>c\0d", 21),
                 "style(\"a\xEF\xBF\xBD"
                 "b\") \"c" +
                     std::string(1, '\0') + "d\""}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// Attribute names are found in lower case however they were written, while their values keep their
// case.
TEST(TreeBuilderTest, AttributesResolvedLowerCasedFirstWins) {
  const Document doc =
      parse(R"(<A HREF="?id=12&amp;dotaz=pes" Class="x  Screen" id=a ID=b TITLE='&notit;'>)"
            R"(<a href="?a=1&notit=2&not">)");
  // The first link is never closed, so the second lies inside it; descendants() has to find both,
  // the outer one first.
  const std::vector<NodeId> links = doc.descendants(doc.root(), Tag::a);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(doc.attribute(links[0], "href"), "?id=12&dotaz=pes");
  // The tag has id=a and then ID=b. Lower-cased they are the same name, and the first value stays.
  EXPECT_EQ(doc.attribute(links[0], "id"), "a");
  // The class value holds two names with two spaces between them. Names are compared whole and
  // with their case.
  EXPECT_TRUE(doc.has_class(links[0], "Screen"));
  EXPECT_FALSE(doc.has_class(links[0], "screen"));
  // In attributes a legacy reference without ';' followed by an alphanumeric
  // or '=' stays as written; at the end of the value it is resolved.
  EXPECT_EQ(doc.attribute(links[0], "title"), "&notit;");
  // This value holds "&not" twice. The first is followed by "it" and stays as written; the second
  // ends the value and becomes U+00AC.
  EXPECT_EQ(doc.attribute(links[1], "href"), "?a=1&notit=2\u00AC");
}

// One markup sample with both forms of its text. Each run of text between two pieces of markup is
// a fragment, and the two forms differ in what they put between fragments.
struct TextCase {
  std::string_view name;
  std::string html;
  // Fragments separated by one space. Blanks at a fragment's ends are dropped, no-break spaces
  // included, and a fragment of blanks alone adds nothing.
  std::string spaced;
  // The same trimmed fragments with nothing between them, so "pá</i>n" gives "pán" here and "pá n"
  // in the spaced form.
  std::string joined;
};

class PageTextTest : public testing::TestWithParam<TextCase> {};

// Both forms are checked for both parses, because trimming has to work alike on copied text and on
// text that lies in the page.
TEST_P(PageTextTest, SpacedAndJoinedText) {
  for (const Document& doc : both_parses(GetParam().html)) {
    EXPECT_EQ(doc.spaced_text(doc.root()), GetParam().spaced) << GetParam().html;
    EXPECT_EQ(doc.joined_text(doc.root()), GetParam().joined) << GetParam().html;
  }
}

// The stray end tag cases show why fragments matter: a tag that closes nothing still splits the
// text, just as an empty comment does, and so puts a space into the spaced form. In the no-break
// space case the blanks around "1. pád" go, the one inside stays, and the second cell leaves no
// trace. Script, style, template, rt and rp contribute no text, but the fragments on either side
// of them stay apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTextTest,
    testing::Values(TextCase{"br_between_words", "<td>pán<br>páni</td>", "pán páni", "pánpáni"},
                    TextCase{"nbsp_inside_kept_alone_dropped",
                             "<td>&nbsp;1.&nbsp;pád </td><td>&nbsp;&#160;</td>x", "1.\u00A0pád x",
                             "1.\u00A0pádx"},
                    TextCase{"legacy_reference_in_text", "I'm &notit; I tell you",
                             "I'm \u00ACit; I tell you", "I'm \u00ACit; I tell you"},
                    TextCase{"stray_end_tag_ends_the_fragment", "<b>pá</i>n</b>", "pá n", "pán"},
                    TextCase{"stray_span_end_as_a_comment_does",
                             "<td>jednotné</span>číslo</td>"
                             "<td>jednotné<!---->číslo</td>",
                             "jednotné číslo jednotné číslo", "jednotnéčíslojednotnéčíslo"},
                    TextCase{"stray_br_end_doctype_and_pi",
                             "<td>a</br>b<!DOCTYPE html>c<?pi?>d</td>", "a b c d", "abcd"},
                    TextCase{"script_style_template_silent",
                             "a<script>var s = '</div><table>';</script>b<style>p{}</style>"
                             "<template><table><tr><td>t</td></tr></table></template>c",
                             "a b c", "abc"},
                    TextCase{"ruby_annotations_silent",
                             "<ruby>漢<rp>(</rp><rt>kan</rt><rp>)</rp></ruby>字", "漢 字", "漢字"},
                    TextCase{"comments_are_not_text", "x<!-- hidden -->y", "x y", "xy"},
                    TextCase{"title_text_counts", "<title>pes &amp; kočka</title>", "pes & kočka",
                             "pes & kočka"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A template's content is in the tree and can be found by id and by tag, yet it has no text. That
// holds even when the scope asked for lies inside the template, so the elements above the scope
// count as well as those below it.
TEST(TreeBuilderTest, TableInsideTemplateHasNoText) {
  const Document doc =
      parse("<template><table id=t><tr><td>1. pád</td></tr></table></template><p>x");
  const NodeId table = doc.element_by_id("t");
  // Stops here when the table is missing, as the queries below need a real node.
  ASSERT_NE(table, kNoNode);
  const std::vector<NodeId> cells = doc.descendants(table, Tag::td);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(doc.spaced_text(table), "");
  EXPECT_EQ(doc.spaced_text(cells[0]), "");
  EXPECT_EQ(doc.spaced_text(doc.root()), "x");
}

// A page of unclosed elements nested very deep: parsing, queries, text and
// destruction all run as loops. The benchmark runs the million.
TEST(TreeBuilderTest, DeeplyNestedPage) {
  constexpr std::size_t kDepth = 100'000;
  std::string html = "<div id=top>";
  // Starts at 1 because the div with the id is the first of the 100,000.
  for (std::size_t i = 1; i < kDepth; ++i)
    html += "<div>";
  html += "<span id=deep>bottom</span> text";
  auto doc = std::make_unique<Document>(parse(html));

  // The count includes the outermost div, which is itself a descendant of the root.
  EXPECT_EQ(doc->descendants(doc->root(), Tag::div).size(), kDepth);
  const NodeId deep = doc->element_by_id("deep");
  ASSERT_NE(deep, kNoNode);
  EXPECT_TRUE(doc->has_ancestor_with_id(deep, "top"));
  EXPECT_EQ(doc->spaced_text(doc->root()), "bottom text");
  // The text after the span is " text"; its leading blank is trimmed, so nothing separates it from
  // "bottom".
  EXPECT_EQ(doc->joined_text(doc->element_by_id("top")), "bottomtext");
  // Destroys the document inside the test, so that a destructor recursing once per level would
  // fail here.
  doc.reset();
}

// 16 MiB of tables whose cells never close: a parse of a second or so, and
// four nodes per repetition when it runs to the end.
constexpr std::string_view kUnclosedTable =
    "<table><tr><td>1. p\xc3\xa1"
    "d";
std::string unclosed_tables_page(std::size_t bytes) {
  std::string page;
  page.reserve(bytes);
  // Only whole repetitions are added, so the page may end a little short of the size asked for. A
  // repetition is 22 bytes: 16 MiB, or 16,777,216 bytes, holds 762,600 of them with 16 bytes left
  // over.
  while (page.size() + kUnclosedTable.size() <= bytes)
    page += kUnclosedTable;
  return page;
}

TEST(ParseStop, ARaisedFlagEndsTheParseAndTheTreeBuilding) {
  using namespace std::chrono_literals;
  const std::string page = unclosed_tables_page(std::size_t{16} << 20);
  // Table, row, cell and text make four nodes per repetition, and the root is one more: 4 *
  // 762,600 + 1 = 3,050,401. The division is exact because the page holds whole repetitions only.
  const std::size_t whole_tree = 4 * (page.size() / kUnclosedTable.size()) + 1;

  // Raised before the parse starts: hardly anything is built.
  const std::atomic<bool> raised{true};
  EXPECT_LT(parse(page, StopFlag(&raised)).node_count(), 10'000u);

  // Raised from another thread during the parse: the parse ends within a
  // few microseconds of CPU, well before the end of the page.
  std::atomic<bool> stop{false};
  // Declared outside the callback so that the partly built tree can be counted after the parse has
  // stopped.
  Document doc;
  const test_support::CancelTiming timing = test_support::cancel_after(
      20ms, [&] { doc = parse(page, StopFlag(&stop)); }, [&] { stop = true; });
  // If the parse was over before the flag went up, the checks below would say nothing about
  // stopping, so the test ends here.
  ASSERT_FALSE(timing.finished_before_cancel);
  EXPECT_LT(timing.cpu_after_cancel, test_support::kCpuAfterCancelBound);
  EXPECT_LT(doc.node_count(), whole_tree);

  // Never raised: the whole page.
  const std::atomic<bool> lowered{false};
  // The counterpart to the checks above: the same page with a flag that stays down gives the full
  // count, so the smaller counts come from the flag.
  EXPECT_EQ(parse(page, StopFlag(&lowered)).node_count(), whole_tree);
}

// The page is a single tag, so looking at the flag only between tags would not be enough: it has
// to be looked at while attributes are being read.
TEST(ParseStop, ARaisedFlagEndsATagOfAMillionAttributes) {
  using namespace std::chrono_literals;
  // One tag that never ends, its attributes all distinct: 16 MiB, about
  // 1.6 million attributes.
  std::string page = "<p ";
  // The running number makes the names a0, a1, a2 and so on, so no attribute repeats an earlier
  // one. No '>' is ever added.
  for (int i = 0; page.size() < (std::size_t{16} << 20); ++i)
    page += "a" + std::to_string(i) + "=v ";
  std::atomic<bool> stop{false};
  Document doc;
  const test_support::CancelTiming timing = test_support::cancel_after(
      50ms, [&] { doc = parse(page, StopFlag(&stop)); }, [&] { stop = true; });
  // As above, a parse that ends before the flag is raised proves nothing.
  ASSERT_FALSE(timing.finished_before_cancel);
  EXPECT_LT(timing.cpu_after_cancel, test_support::kCpuAfterCancelBound);
}

}  // namespace
}  // namespace zorvek::html
