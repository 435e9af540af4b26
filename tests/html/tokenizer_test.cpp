// Tokenizer behaviour that zorvek relies on and the html5lib vectors do not
// pin down: bytes rather than characters as input (CR LF, ill-formed UTF-8),
// the tree builder switching states from inside on_start_tag, references in
// text versus attribute values, and tags with very many attributes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "html/tokenizer.h"

namespace zorvek::html {
namespace {

// Writes each token as a short string: <name a="v">, </name>, "text",
// <!--data-->, <!DOCTYPE name>. Adjacent character data is merged. When
// `switches` names a start tag, the sink switches the tokenizer's state
// right after it, as the tree builder does.
class RecordingSink : public TokenSink {
 public:
  std::vector<std::string> tokens;
  Tokenizer* tokenizer = nullptr;
  std::map<std::string, TokenizerState, std::less<>> switches;

  void on_doctype(const DoctypeToken& d) override { tokens.push_back("<!DOCTYPE " + d.name + ">"); }
  void on_start_tag(std::string_view name, std::span<const Attribute> attributes,
                    bool self_closing) override {
    std::string token = "<" + std::string(name);
    for (const Attribute& a : attributes)
      token += " " + a.name + "=\"" + a.value + "\"";
    tokens.push_back(token + (self_closing ? "/>" : ">"));
    if (auto it = switches.find(name); it != switches.end()) tokenizer->set_state(it->second);
  }
  void on_end_tag(std::string_view name) override {
    tokens.push_back("</" + std::string(name) + ">");
  }
  void on_comment(std::string_view data) override {
    tokens.push_back("<!--" + std::string(data) + "-->");
  }
  void on_characters(std::string_view utf8) override {
    if (!tokens.empty() && tokens.back().starts_with('"')) {
      tokens.back().insert(tokens.back().size() - 1, utf8);
    } else {
      tokens.push_back("\"" + std::string(utf8) + "\"");
    }
  }
  void on_end_of_file() override { tokens.push_back("EOF"); }
};

std::vector<std::string> tokenize(
    std::string_view input, std::map<std::string, TokenizerState, std::less<>> switches = {}) {
  RecordingSink sink;
  Tokenizer tokenizer(input, sink);
  sink.tokenizer = &tokenizer;
  sink.switches = std::move(switches);
  tokenizer.run();
  return sink.tokens;
}

struct Case {
  std::string_view name;
  std::string_view input;
  std::vector<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// --- character references -------------------------------------------------

class CharacterReferences : public testing::TestWithParam<Case> {};

TEST_P(CharacterReferences, ResolveAsInABrowser) {
  EXPECT_EQ(tokenize(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokenizer, CharacterReferences,
    testing::Values(
        // A legacy name without ';' is the longest match in text ...
        Case{"legacy_in_text",
             "&notit; &not &notin;",
             {"\"\xC2\xACit; \xC2\xAC \xE2\x88\x89\"", "EOF"}},
        // ... but stays as written in an attribute when a letter, digit or '='
        // follows, which keeps query strings intact.
        Case{"legacy_in_attribute",
             "<a href=\"?x=1&notit=2&not;3&copy=4&copy\">",
             {"<a href=\"?x=1&notit=2\xC2\xAC"
              "3&copy=4\xC2\xA9\">",
              "EOF"}},
        Case{"amp_in_href",
             "<a href='/hledat?q=pes&amp;lang=cs' title=A&amp;B>",
             {"<a href=\"/hledat?q=pes&lang=cs\" title=\"A&B\">", "EOF"}},
        Case{"unknown_name_kept",
             "a &nosuchname; b &; &#; &#x;",
             {"\"a &nosuchname; b &; &#; &#x;\"", "EOF"}},
        Case{"numeric_rules",
             "&#x80;&#150;&#0;&#xD800;&#x110000;&#99999999999999;&#x1F600;&#9",
             {"\"\xE2\x82\xAC\xE2\x80\x93\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "\xF0\x9F\x98\x80\t\"",
              "EOF"}},
        Case{"two_code_points", "&NotEqualTilde;", {"\"\xE2\x89\x82\xCC\xB8\"", "EOF"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- input preprocessing --------------------------------------------------

class InputPreprocessing : public testing::TestWithParam<Case> {};

TEST_P(InputPreprocessing, NormalisesNewlinesAndIllFormedBytes) {
  EXPECT_EQ(tokenize(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokenizer, InputPreprocessing,
    testing::Values(
        Case{"crlf_and_lone_cr", "a\r\nb\rc\r\r\nd\n\re\r", {"\"a\nb\nc\n\nd\n\ne\n\"", "EOF"}},
        Case{"cr_in_attribute_and_comment",
             "<p title=\"x\r\ny\"><!--\r-->",
             {"<p title=\"x\ny\">", "<!--\n-->", "EOF"}},
        Case{"cr_split_from_lf_by_tag", "a\r<b>\nc", {"\"a\n\"", "<b>", "\"\nc\"", "EOF"}},
        Case{"lone_continuation_and_invalid_lead",
             "a\x80"
             "b\xFF"
             "c",
             {"\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\"",
              "EOF"}},
        Case{"truncated_sequence_at_end", "\xC5\x99\xC5", {"\"\xC5\x99\xEF\xBF\xBD\"", "EOF"}},
        // One U+FFFD per maximal ill-formed subpart: the overlong form and the
        // encoded surrogate give one per byte.
        Case{"overlong_and_surrogate",
             "\xC0\xAF|\xED\xA0\x80",
             {"\"\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", "EOF"}},
        Case{"real_replacement_character_kept", "\xEF\xBF\xBD\r", {"\"\xEF\xBF\xBD\n\"", "EOF"}},
        Case{"ill_formed_in_names_and_values",
             "<d\xFFv c\xC3=\"\xE2\x82\">",
             {"<d\xEF\xBF\xBDv c\xEF\xBF\xBD=\"\xEF\xBF\xBD\">", "EOF"}},
        Case{"czech_text_untouched",
             "<td>p\xC5\x99\xC3\xAD\xC4\x8Dn\xC3\xBD</td>",
             {"<td>", "\"p\xC5\x99\xC3\xAD\xC4\x8Dn\xC3\xBD\"", "</td>", "EOF"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- state switches from the sink -----------------------------------------

class StateSwitchFromSink : public testing::TestWithParam<Case> {};

// The tree builder's switches: title, textarea -> RCDATA; style, xmp, ... ->
// RAWTEXT; script -> script data; plaintext -> PLAINTEXT.
TEST_P(StateSwitchFromSink, ElementContentIsReadInTheNewState) {
  const std::map<std::string, TokenizerState, std::less<>> switches = {
      {"title", TokenizerState::rcdata},       {"textarea", TokenizerState::rcdata},
      {"style", TokenizerState::rawtext},      {"xmp", TokenizerState::rawtext},
      {"script", TokenizerState::script_data}, {"plaintext", TokenizerState::plaintext},
  };
  EXPECT_EQ(tokenize(GetParam().input, switches), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokenizer, StateSwitchFromSink,
    testing::Values(Case{"script_hides_markup",
                         "<script>if (a</div><table>) x='</scrip'</SCRIPT ><p>",
                         {"<script>", "\"if (a</div><table>) x='</scrip'\"", "</script>", "<p>",
                          "EOF"}},
                    Case{"script_escaped_comment",
                         "<script><!--<script></script>--></script>x",
                         {"<script>", "\"<!--<script></script>-->\"", "</script>", "\"x\"", "EOF"}},
                    Case{"title_resolves_references_only",
                         "<title>A&amp;B <b></title>",
                         {"<title>", "\"A&B <b>\"", "</title>", "EOF"}},
                    Case{"style_is_raw",
                         "<style>a>b{content:'&amp;'}</style><i>",
                         {"<style>", "\"a>b{content:'&amp;'}\"", "</style>", "<i>", "EOF"}},
                    Case{"end_tag_must_match_last_start_tag",
                         "<textarea></title></textarea>",
                         {"<textarea>", "\"</title>\"", "</textarea>", "EOF"}},
                    Case{"plaintext_never_ends",
                         "<plaintext></plaintext><b>",
                         {"<plaintext>", "\"</plaintext><b>\"", "EOF"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- attributes -----------------------------------------------------------

TEST(TokenizerAttributes, FirstOfRepeatedWinsEvenOnHugeTags) {
  // Past a few dozen attributes the duplicate check switches to a hash set;
  // the outcome must not change.
  // 20,000 makes the set grow several times over.
  for (int count : {3, 40, 500, 20'000}) {
    std::string input = "<td";
    std::string expected = "<td";
    for (int i = 0; i < count; ++i) {
      input += " A" + std::to_string(i) + "=" + std::to_string(i);
      expected += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    input += " a0=dup a" + std::to_string(count - 1) + "=dup A1=dup new=1 new=2>";
    expected += " new=\"1\">";
    EXPECT_EQ(tokenize(input), (std::vector<std::string>{expected, "EOF"})) << count;
  }
}

}  // namespace
}  // namespace zorvek::html
