// Runs the html5lib tokenizer test vectors (tests/data/html5lib/*.test)
// through the tokenizer and compares the tokens; parse errors are not
// compared. One test per file, and a summary that prints passed/total per
// file and per initial state.
//
// Lone surrogates: a few doubleEscaped vectors put a lone surrogate (say
// \uD800) in the input stream. UTF-8 cannot carry one, and zorvek only ever
// reads bytes, so the harness writes each lone surrogate as the three bytes a
// generalised UTF-8 encoder would produce (ED A0 80 for U+D800). Those bytes
// are ill-formed UTF-8 and preprocessing turns them into U+FFFD, one per
// maximal ill-formed subpart, as a browser decoding them would. The expected
// output is mapped the same way: its strings are encoded likewise and then run
// through the same UTF-8 sanitizer, so a surrogate the vector expects to pass
// through becomes the replacement characters the bytes decode to.
//
// Excluded: xmlViolation.test, whose expected tokens assume the extra
// rewriting a parser does when coercing the DOM into an XML infoset, which is
// not tokenization.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "html/tokenizer.h"
#include "unicode/unicode.h"

namespace zorvek::html {
namespace {

using nlohmann::json;

const std::filesystem::path kVectorDir = std::filesystem::path(ZORVEK_TEST_DATA) / "html5lib";

// Records tokens in the html5lib notation, merging adjacent character data.
class RecordingSink : public TokenSink {
 public:
  json tokens = json::array();

  void on_doctype(const DoctypeToken& d) override {
    tokens.push_back(
        json::array({"DOCTYPE", d.has_name ? json(d.name) : json(nullptr),
                     d.public_id ? json(*d.public_id) : json(nullptr),
                     d.system_id ? json(*d.system_id) : json(nullptr), !d.force_quirks}));
  }
  void on_start_tag(std::string_view name, std::span<const Attribute> attributes,
                    bool self_closing) override {
    json attrs = json::object();
    for (const Attribute& a : attributes)
      attrs[a.name] = a.value;
    json token = json::array({"StartTag", std::string(name), attrs});
    if (self_closing) token.push_back(true);
    tokens.push_back(token);
  }
  void on_end_tag(std::string_view name) override {
    tokens.push_back(json::array({"EndTag", std::string(name)}));
  }
  void on_comment(std::string_view data) override {
    tokens.push_back(json::array({"Comment", std::string(data)}));
  }
  void on_characters(std::string_view utf8) override {
    if (!tokens.empty() && tokens.back()[0] == "Character") {
      tokens.back()[1] = tokens.back()[1].get<std::string>() + std::string(utf8);
    } else {
      tokens.push_back(json::array({"Character", std::string(utf8)}));
    }
  }
};

// Appends `c` in generalised UTF-8: like UTF-8, but surrogates too.
void append_wtf8(std::string& out, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    unicode::append_utf8(out, c);
  }
}

// Undoes the extra \uHHHH escaping of doubleEscaped vectors. Surrogate pairs
// combine; lone surrogates are written as generalised UTF-8 (see the top).
std::string unescape_double(const std::string& s) {
  auto hex4 = [&](std::size_t at, char32_t& value) {
    if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') return false;
    for (std::size_t k = at + 2; k < at + 6; ++k) {
      if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
    }
    value = static_cast<char32_t>(std::stoul(s.substr(at + 2, 4), nullptr, 16));
    return true;
  };
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = 0;
    if (!hex4(i, c)) {
      out += s[i++];
      continue;
    }
    i += 6;
    char32_t low = 0;
    if (c >= 0xD800 && c <= 0xDBFF && hex4(i, low) && low >= 0xDC00 && low <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 6;
    }
    append_wtf8(out, c);
  }
  return out;
}

// The expected form of a string of the vector's output.
std::string expected_string(const std::string& s, bool double_escaped) {
  return double_escaped ? unicode::sanitize_utf8(unescape_double(s)) : s;
}

// The vector's expected tokens, unescaped and with adjacent characters merged.
json expected_tokens(const json& output, bool double_escaped) {
  json tokens = json::array();
  for (const json& token : output) {
    json t = json::array();
    for (const json& part : token) {
      if (part.is_string()) {
        t.push_back(expected_string(part.get<std::string>(), double_escaped));
      } else if (part.is_object()) {
        json attrs = json::object();
        for (const auto& [name, value] : part.items()) {
          attrs[expected_string(name, double_escaped)] =
              expected_string(value.get<std::string>(), double_escaped);
        }
        t.push_back(attrs);
      } else {
        t.push_back(part);
      }
    }
    if (t[0] == "Character" && !tokens.empty() && tokens.back()[0] == "Character") {
      tokens.back()[1] = tokens.back()[1].get<std::string>() + t[1].get<std::string>();
    } else {
      tokens.push_back(t);
    }
  }
  return tokens;
}

constexpr std::array<std::pair<std::string_view, TokenizerState>, 6> kInitialStates = {{
    {"Data state", TokenizerState::data},
    {"PLAINTEXT state", TokenizerState::plaintext},
    {"RCDATA state", TokenizerState::rcdata},
    {"RAWTEXT state", TokenizerState::rawtext},
    {"Script data state", TokenizerState::script_data},
    {"CDATA section state", TokenizerState::cdata_section},
}};

struct Tally {
  int passed = 0;
  int total = 0;
  void add(bool ok) {
    ++total;
    passed += ok ? 1 : 0;
  }
};

struct FileResult {
  Tally overall;
  std::map<std::string, Tally> by_state;
  std::vector<std::string> failures;
};

std::string dump(const json& j) {
  return j.dump(-1, ' ', true, json::error_handler_t::replace);
}

FileResult run_vector_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const json file = json::parse(in);
  FileResult result;
  for (const json& vector : file.at("tests")) {
    const bool double_escaped = vector.value("doubleEscaped", false);
    std::string input = vector.at("input").get<std::string>();
    if (double_escaped) input = unescape_double(input);
    const json expected = expected_tokens(vector.at("output"), double_escaped);
    const json states = vector.value("initialStates", json::array({"Data state"}));
    for (const json& state_name : states) {
      const auto* state = std::find_if(kInitialStates.begin(), kInitialStates.end(),
                                       [&](const auto& s) { return s.first == state_name; });
      if (state == kInitialStates.end()) {
        ADD_FAILURE() << "unknown initial state " << state_name;
        continue;
      }
      RecordingSink sink;
      Tokenizer tokenizer(input, sink);
      tokenizer.set_state(state->second);
      if (vector.contains("lastStartTag")) {
        tokenizer.set_last_start_tag(vector["lastStartTag"].get<std::string>());
      }
      tokenizer.run();
      const bool ok = sink.tokens == expected;
      result.overall.add(ok);
      result.by_state[std::string(state->first)].add(ok);
      if (!ok) {
        result.failures.push_back(
            vector.at("description").get<std::string>() + " [" + std::string(state->first) +
            "]\n  input:    " + dump(json(input)) + "\n  expected: " + dump(expected) +
            "\n  actual:   " + dump(sink.tokens));
      }
    }
  }
  return result;
}

std::vector<std::string> vector_files() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kVectorDir)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".test" && name != "xmlViolation.test") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class TokenizerConformance : public testing::TestWithParam<std::string> {};

TEST_P(TokenizerConformance, EveryVectorPasses) {
  const FileResult result = run_vector_file(kVectorDir / GetParam());
  std::cout << GetParam() << ": " << result.overall.passed << "/" << result.overall.total
            << " passed\n";
  EXPECT_GT(result.overall.total, 0);
  for (const std::string& failure : result.failures)
    ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Html5lib, TokenizerConformance, testing::ValuesIn(vector_files()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.find('.'));
                           return name;
                         });

TEST(TokenizerConformanceSummary, AllFilesPerInitialState) {
  Tally overall;
  std::map<std::string, Tally> by_state;
  std::ostringstream report;
  for (const std::string& name : vector_files()) {
    const FileResult result = run_vector_file(kVectorDir / name);
    report << "  " << name << ": " << result.overall.passed << "/" << result.overall.total << "\n";
    overall.passed += result.overall.passed;
    overall.total += result.overall.total;
    for (const auto& [state, tally] : result.by_state) {
      by_state[state].passed += tally.passed;
      by_state[state].total += tally.total;
    }
  }
  for (const auto& [state, tally] : by_state) {
    report << "  " << state << ": " << tally.passed << "/" << tally.total << "\n";
  }
  std::cout << "html5lib tokenizer vectors: " << overall.passed << "/" << overall.total
            << " passed\n"
            << report.str();
  EXPECT_EQ(overall.passed, overall.total);
}

}  // namespace
}  // namespace zorvek::html
