// zorvek-lookup as its users run it: outputs and exit statuses for every kind
// of outcome, on saved pages and against a loopback handbook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/usage_notes.h"
#include "lookup/shown_table.h"
#include "support/fake_anki_connect.h"
#include "support/loopback_server.h"
#include "support/raw_http_server.h"
#include "support/run_program.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using zorvek::test_support::LoopbackServer;
using zorvek::test_support::ProgramRun;
using zorvek::test_support::ProgramSetup;
using zorvek::test_support::RawHttpServer;
using zorvek::test_support::test_data_path;

// Runs the built zorvek-lookup as a child process and compares its standard output, standard error
// and exit status with what a user should see. Pages come from fixture files, from standard input
// or from servers on the loopback interface. Most tests go through lookup(), which fixes the
// dictionary and clears the base address from the environment, and then read the JSON through
// json_of(). Some printed commands are handed to a real shell, which proves that their quoting
// works.
const std::string kProgram = std::string(ZORVEK_BINARY_DIR) + "/src/cli/zorvek-lookup";
// The colour code that opens a marked word: bold, with colour 220 of the 256-colour palette. The
// program closes it with the reset code "\x1b[0m".
constexpr std::string_view kGold = "\x1b[1;38;5;220m";

std::string fixture(const std::string& name) {
  return test_data_path("cli/" + name);
}

// Opened in binary so that byte-for-byte comparisons hold. A file that cannot be opened gives an
// empty string, which then shows up as a failed comparison in the test that uses it.
std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A fixed word list makes the suggestions the same on every machine. The expected suggestions
// further down, such as žena for zena, depend on its contents.
const std::string kTinyDictionary = test_data_path("spelling/tiny_cs.aff");

// Runs zorvek-lookup with the tests' own small Czech dictionary, whatever the
// system has, unless `setup` says otherwise.
ProgramRun lookup(std::vector<std::string> arguments, ProgramSetup setup = {}) {
  arguments.insert(arguments.begin(), kProgram);
  // Without this, an address set in the developer's shell would reach the program and change the
  // commands it prints. A test that wants the variable has to call run_program itself.
  setup.unset_env.push_back("ZORVEK_BASE_URL");
  // Placed at the front so that an entry of the caller for the same variable comes later and wins.
  // JsonAlwaysCarriesSuggestions relies on this to run without a dictionary.
  setup.set_env.insert(setup.set_env.begin(), {"ZORVEK_DICTIONARY", kTinyDictionary});
  return zorvek::test_support::run_program(arguments, setup);
}

// Parsing throws on output that is not one complete JSON value, which GoogleTest reports as a
// failure of the calling test.
nlohmann::json json_of(const ProgramRun& run) {
  return nlohmann::json::parse(run.out);
}

// The aligned text of the fixture page: columns padded by display width, the
// full-width glosses counting two columns each.
constexpr std::string_view kZenaTable =
    "原形（分綴）：že-na\n"
    "                      jednotné číslo(単数)  množné číslo(複数)\n"
    "1. pád(１格・主格)    žena                  ženy\n"
    "2. pád(２格・生格)    ženy                  žen\n"
    "3. pád(３格・与格)    ženě                  ženám\n"
    "4. pád(４格・対格)    ženu                  ženy\n"
    "5. pád(５格・呼格)    ženo                  ženy\n"
    "6. pád(６格・前置格)  ženě                  ženách\n"
    "7. pád(７格・造格)    ženou                 ženami\n";

// The same page must give the same text from a file and from standard input. The query of the
// first run leaves no trace in the text, since marks are drawn in colour and the output is not a
// terminal.
TEST(CliPage, PrintsTheBaseFormAndTheAlignedTable) {
  const ProgramRun from_file = lookup({"--page", fixture("zena.html"), "--query", "ženy"});
  EXPECT_EQ(from_file.exit_status, 0);
  EXPECT_EQ(from_file.out, kZenaTable);
  EXPECT_EQ(from_file.err, "");

  ProgramSetup piped;
  piped.input = read_file(fixture("zena.html"));
  const ProgramRun from_input = lookup({"--page", "-"}, piped);
  EXPECT_EQ(from_input.exit_status, 0);
  EXPECT_EQ(from_input.out, kZenaTable);
}

// The gender line stands under the base form only when the page gives one.
TEST(CliPage, PrintsTheGenderUnderTheBaseForm) {
  const ProgramRun with_gender = lookup({"--page", fixture("zena_rod.html"), "--query", "ženy"});
  EXPECT_EQ(with_gender.exit_status, 0);
  const std::string gender_line = "性：ž.（女性）\n";
  // The expected text is kZenaTable with the gender line put in after its first line: everything
  // past the first line break is kept as it is.
  EXPECT_EQ(with_gender.out, "原形（分綴）：že-na\n" + gender_line +
                                 std::string(kZenaTable.substr(kZenaTable.find('\n') + 1)));
  EXPECT_EQ(json_of(lookup({"--page", fixture("zena_rod.html"), "--json"}))["gender"], "ž.");
  // The key must be present even when the page gives no gender, because a missing key would read
  // as null and differ from the empty string.
  EXPECT_EQ(json_of(lookup({"--page", fixture("zena.html"), "--json"}))["gender"], "");
}

// The fixture has twelve rows, some wider than three cells. The default view stops after r10 and
// drops the fourth cell, whose text is "cut", while "rows" in the JSON still holds the whole
// table.
TEST(CliPage, ShowsTenRowsOfThreeColumns) {
  const ProgramRun run = lookup({"--page", fixture("long_table.html")});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_THAT(run.out, HasSubstr("\nr10 "));
  EXPECT_THAT(run.out, Not(HasSubstr("r11")));
  EXPECT_THAT(run.out, Not(HasSubstr("cut")));

  const nlohmann::json json = json_of(lookup({"--page", fixture("long_table.html"), "--json"}));
  EXPECT_EQ(json["rows"].size(), 12u);  // all rows, as extracted
  EXPECT_EQ(json["rows"][1], nlohmann::json({"r2", "a", "b", "cut"}));
  EXPECT_EQ(json["prepared"].size(), 10u);
  // Every prepared row has three cells: the heading row has two on the page and gets an empty
  // third, r2 loses its fourth, and r3, which has only its label, gets two empty ones.
  EXPECT_EQ(json["prepared"][0],
            nlohmann::json({"1. pád(１格・主格)", "jednotné číslo(単数)", ""}));
  EXPECT_EQ(json["prepared"][1], nlohmann::json({"r2", "a", "b"}));
  EXPECT_EQ(json["prepared"][2], nlohmann::json({"r3", "", ""}));
}

// The terminal draws the very cells the window draws: the core's shown table.
TEST(CliPage, PreparedCellsAreTheCoresShownTable) {
  const nlohmann::json json =
      json_of(lookup({"--page", fixture("long_table.html"), "--query", "a", "--json"}));
  // The expected cells are computed from the raw rows that the program itself reported, with the
  // same query word. The test thus compares only the preparation, not the reading of the page.
  const auto shown =
      zorvek::lookup::shown_table(json["rows"].get<zorvek::analysis::TableRows>(), "a");
  // Stops the test on a mismatch, as the loops below index the JSON by the sizes of the expected
  // table.
  ASSERT_EQ(json["prepared"].size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = 0; j < shown[i].size(); ++j) {
      EXPECT_EQ(json["prepared"][i][j], shown[i][j].text) << i << ", " << j;
      EXPECT_EQ(json["notes"][i][j], nlohmann::json(shown[i][j].notes)) << i << ", " << j;
      ASSERT_EQ(json["highlights"][i][j].size(), shown[i][j].highlights.size()) << i << ", " << j;
      for (std::size_t k = 0; k < shown[i][j].highlights.size(); ++k) {
        // A highlight is written as a pair of begin and end, counted in code points.
        EXPECT_EQ(json["highlights"][i][j][k],
                  nlohmann::json({shown[i][j].highlights[k].begin, shown[i][j].highlights[k].end}));
      }
    }
  }
}

TEST(CliPage, JsonCarriesTheTableAndTheMarks) {
  // The query loses its outer spaces but keeps its capitals in "query_word", and still marks the
  // lower-case forms in the table.
  const ProgramRun run = lookup({"--page", fixture("zena.html"), "--query", " ŽENY ", "--json"});
  EXPECT_EQ(run.exit_status, 0);
  const nlohmann::json json = json_of(run);
  EXPECT_EQ(json["kind"], "table");
  EXPECT_EQ(json["query_word"], "ŽENY");
  EXPECT_EQ(json["base_form"], "že-na");
  // One heading row and the seven cases. The heading is row 0, so row n below holds the nth case.
  EXPECT_EQ(json["rows"].size(), 8u);
  EXPECT_EQ(json["rows"][1], nlohmann::json({"1. pád", "žena", "ženy"}));
  EXPECT_EQ(json["prepared"][6][0], "6. pád(６格・前置格)");
  // ženy, matched without regard to case, in row 1 column 2 and row 2 column 1.
  EXPECT_EQ(json["highlights"][1], nlohmann::json::parse("[[], [], [[0, 4]]]"));
  EXPECT_EQ(json["highlights"][2], nlohmann::json::parse("[[], [[0, 4]], []]"));
  EXPECT_EQ(json["highlights"][3], nlohmann::json::parse("[[], [], []]"));
  // Headings carry the usage notes of their terms; forms carry none.
  EXPECT_EQ(json["notes"][6][0], nlohmann::json({zorvek::analysis::usage_note("6. pád")}));
  EXPECT_EQ(json["notes"][0][1], nlohmann::json({zorvek::analysis::usage_note("jednotné číslo")}));
  EXPECT_EQ(json["notes"][1][1], nlohmann::json::array());
  // Keys that belong to other outcomes are present and empty, so a reader of the JSON need not
  // test for them.
  EXPECT_EQ(json["items"], nlohmann::json::array());
  EXPECT_EQ(json["description"], "");
}

// The JSON of saved pages, byte for byte as recorded in tests/data/cli/json:
// key order, escapes (C0, DEL and C1 controls as \u escapes, ill-formed
// UTF-8 from the command line as U+FFFD) and number format stay as they are.
struct RecordedJson {
  const char* recording;  // tests/data/cli/json/<recording>.json
  // Given without --json, which the loop adds to each case.
  std::vector<std::string> arguments;
};

TEST(CliPage, JsonIsByteForByteAsRecorded) {
  // The paths below are appended to this string directly, so it has to end in a separator.
  const std::string data = zorvek::test_support::test_data_path("");
  // One case passes a query with an ill-formed byte, a quote, a backslash, an escape character, a
  // C1 control and a right-to-left override, so that text from the command line meets the same
  // escaping as text from a page.
  const std::vector<RecordedJson> cases = {
      {"cli_choices", {"--page", data + "cli/choices.html"}},
      {"cli_empty", {"--page", data + "cli/empty.html"}},
      {"cli_hostile_choices", {"--page", data + "cli/hostile_choices.html"}},
      {"cli_hostile_table", {"--page", data + "cli/hostile_table.html"}},
      {"cli_hostile_table_query",
       {"--page", data + "cli/hostile_table.html", "--query",
        "a\xff\"\\\x1b\xc2\x9b\u202e"
        "b"}},
      {"cli_long_table", {"--page", data + "cli/long_table.html"}},
      {"cli_windows_1250", {"--page", data + "cli/windows_1250.html"}},
      {"cli_zena", {"--page", data + "cli/zena.html"}},
      {"cli_zena_query_marked", {"--page", data + "cli/zena.html", "--query", " ŽENY "}},
      {"fuzz-regressions_stray-end-tags-under-deep-nesting",
       {"--page", data + "fuzz-regressions/stray-end-tags-under-deep-nesting.html"}},
      {"fuzz-regressions_text-joined-across-stray-tags",
       {"--page", data + "fuzz-regressions/text-joined-across-stray-tags.html"}},
      {"pages_homonyms_pes", {"--page", data + "pages/homonyms_pes.html"}},
      {"pages_layout_zena", {"--page", data + "pages/layout_zena.html"}},
      {"pages_noun_potok", {"--page", data + "pages/noun_potok.html"}},
      {"pages_screen_only_stat", {"--page", data + "pages/screen_only_stat.html"}},
      {"pages_table_and_links_hrad", {"--page", data + "pages/table_and_links_hrad.html"}},
      {"pages_verb_delat", {"--page", data + "pages/verb_delat.html"}},
      {"window_choices_pes", {"--page", data + "window/choices_pes.html"}},
      {"window_entry_pes", {"--page", data + "window/entry_pes.html"}},
      {"window_not_found", {"--page", data + "window/not_found.html"}},
      {"window_table_tabulka", {"--page", data + "window/table_tabulka.html"}},
      {"window_verb_psat", {"--page", data + "window/verb_psat.html"}},
  };
  for (const RecordedJson& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--json");
    const ProgramRun run = lookup(arguments);
    // Compared as raw bytes, because parsing both sides first would hide a change in key order,
    // escapes or number format. A deliberate change of the format needs new recordings.
    EXPECT_EQ(run.out, read_file(fixture("json/" + std::string(c.recording) + ".json")))
        << c.recording;
    EXPECT_EQ(run.err, "") << c.recording;
  }
}

// Pages of about 200 KB whose shapes make tables' rows or cells hold one
// another, or make one cell as wide as the page.
struct HostileShape {
  const char* name;
  std::string start;
  std::string unit;  // repeated to fill the page
  std::string end;
};

// Adds whole units until the page with its end reaches the size, so the result is less than one
// unit too long and never cut inside a tag. The unit must not be empty, or the loop would not end.
std::string page_of(const HostileShape& shape, std::size_t size) {
  std::string page = shape.start;
  while (page.size() + shape.end.size() < size)
    page += shape.unit;
  return page + shape.end;
}

TEST(CliPage, OutputGrowsWithThePageNotWithItsSquare) {
  const HostileShape shapes[] = {
      {"unclosed tables", "<html><body>", "<table><tr><td>1. pád<td>jednotné číslo<td>žena", ""},
      {"tables nested in cells", "<html><body>",
       "<table><tr><td>1. pád</td><td>a</td></tr><tr><td>2. pád</td><td>jednotné číslo</td></tr>"
       "<tr><td>3. pád</td><td>b<table><tr><td>1. pád<td>x<tr><td>2. pád",
       ""},
      {"layout table around a page of text",
       "<table><tr><td>menu</td><td><table><tr><td></td><td>jednotné číslo</td></tr>"
       "<tr><td>1. pád</td><td>žena</td></tr><tr><td>2. pád</td><td>ženy</td></tr></table>",
       "<p>text text text text text text text text</p>", "</td></tr></table>"},
      {"entry links", "<html><body>", "<a href=\"?id=x&amp;dotaz=y\">link", ""},
      // JSON writes each of these control characters as six bytes.
      {"tables of control characters", "<html><body>",
       "<table><tr><td>1. pád<td>2. pád" + std::string(20, '\x01') + "\u0085\u0085", ""},
  };
  for (const HostileShape& shape : shapes) {
    ProgramSetup piped;
    piped.input = page_of(shape, 200'000);
    // A bound linear in the input: about 4.2 million bytes for a page of 200,000. Output that
    // repeated the inner tables inside each outer one would grow with the square of the page and
    // go far beyond it.
    const std::size_t bound = 16 * piped.input.size() + 1'000'000;
    for (const char* mode : {"--query", "--tsv", "--json"}) {
      std::vector<std::string> args = {"--page", "-", mode};
      // --query takes a value, unlike the other two modes, and stands here for the plain text
      // output.
      if (std::string_view(mode) == "--query") args.push_back("x");
      const ProgramRun run = lookup(args, piped);
      EXPECT_LE(run.out.size() + run.err.size(), bound) << shape.name << " " << mode;
    }
  }
}

// A cell far longer than the pieces that the JSON and the text are written
// in: escaped characters and characters of every UTF-8 length fall on the
// pieces' edges, and the cell still comes out as the core prepared it.
TEST(CliPage, ABigCellComesOutWholeAsTheCorePreparedIt) {
  // 24 bytes a unit (25 once glossed), so that its characters fall on
  // every offset of a piece in turn.
  const std::string unit = "6.pád \"\\\t\u0085ž字𝐀\u009f x ";
  std::string cell;
  while (cell.size() < 300'000)
    cell += unit;
  ProgramSetup piped;
  // The heading and the labels of the first two cases are there so that the page is taken as an
  // inflection table. The big cell is row 1, column 1.
  piped.input = "<table><tr><td></td><td>jednotné číslo</td></tr><tr><td>1. pád</td><td>" + cell +
                "</td></tr><tr><td>2. pád</td></tr></table>";

  const ProgramRun json_run = lookup({"--page", "-", "--json"}, piped);
  // C1 controls are escaped, never written raw.
  EXPECT_EQ(json_run.out.find("\xc2\x85"), std::string::npos);
  const nlohmann::json json = json_of(json_run);
  const auto rows = json["rows"].get<zorvek::analysis::TableRows>();
  ASSERT_GE(rows.size(), 2u);
  // The expected cell comes from the core, applied to the raw rows that the program reported.
  const zorvek::lookup::ShownRows shown = zorvek::lookup::shown_table(rows, "");
  const std::string& glossed = shown[1][1].text;
  // Makes sure that glosses were really added, since otherwise the comparisons below would say
  // nothing about glossed text.
  EXPECT_GT(glossed.size(), cell.size());
  EXPECT_EQ(json["prepared"][1][1], glossed);

  // The text: the cell on one line, its controls as spaces, every gloss kept.
  const ProgramRun text_run = lookup({"--page", "-"}, piped);
  EXPECT_EQ(text_run.out.find('\t'), std::string::npos);
  EXPECT_EQ(text_run.out.find("\xc2\x85"), std::string::npos);
  // Counts by searching again one byte after each hit, so that the glosses in the output can be
  // compared in number with those in the prepared cell.
  const auto count = [](const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  const std::size_t first = text_run.out.find("６格・前置格");
  ASSERT_NE(first, std::string::npos);
  // The first line break after the first gloss lies behind the last gloss, so the whole cell
  // stands on a single line. The labels of the table are the 1st and 2nd case, so this gloss
  // occurs in the big cell alone.
  EXPECT_GT(text_run.out.find('\n', first), text_run.out.rfind("６格・前置格"));
  EXPECT_EQ(count(text_run.out, "６格・前置格"), count(glossed, "６格・前置格"));
}

TEST(CliPage, MarksTheWordInGoldOnlyOnATerminalWithoutNoColor) {
  const std::vector<std::string> args = {"--page", fixture("zena.html"), "--query", "ženy"};
  ProgramSetup terminal;
  terminal.out_to_terminal = true;
  // Keeps a NO_COLOR in the developer's environment from switching off the colours this run
  // expects.
  terminal.unset_env = {"NO_COLOR"};
  const ProgramRun coloured = lookup(args, terminal);
  EXPECT_EQ(coloured.exit_status, 0);
  // The start code, the word and the reset must follow one another directly, so neither padding
  // nor neighbouring text is coloured.
  EXPECT_THAT(coloured.out, HasSubstr(std::string(kGold) + "ženy\x1b[0m"));
  EXPECT_THAT(coloured.out, Not(HasSubstr(std::string(kGold) + "žena")));

  // The copy still lists NO_COLOR among the variables to unset, so this check also needs the value
  // set on the next line to win over that.
  ProgramSetup no_color = terminal;
  no_color.set_env = {{"NO_COLOR", "1"}};
  EXPECT_THAT(lookup(args, no_color).out, Not(HasSubstr("\x1b[")));
  EXPECT_THAT(lookup(args).out, Not(HasSubstr("\x1b[")));  // a pipe
}

// Choices end with status 3, so a script can tell them from a table. The id it's x shows the
// quoting: the single quote is closed, written as \' and opened again, which gives 'it'\''s x'.
// Ids without special characters are printed bare.
TEST(CliPage, ListsChoicesWithTheCommandsThatFetchThem) {
  const ProgramRun run = lookup({"--page", fixture("choices.html")});
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.out,
            "同音異義語選択：\n"
            "  1. bez1\n"
            "     zorvek-lookup --id bez_1 --dotaz bez\n"
            "  2. bez2\n"
            "     zorvek-lookup --id bez_2 --dotaz bez\n"
            "  3. bez (x)\n"
            "     zorvek-lookup --id 'it'\\''s x' --dotaz bez\n");

  const nlohmann::json json = json_of(lookup({"--page", fixture("choices.html"), "--json"}));
  EXPECT_EQ(json["kind"], "choices");
  ASSERT_EQ(json["items"].size(), 3u);
  // The JSON carries the id itself, decoded and without shell quoting.
  EXPECT_EQ(json["items"][2],
            nlohmann::json({{"lemma_text", "bez (x)"}, {"id_value", "it's x"}, {"dotaz", "bez"}}));
  EXPECT_EQ(json["rows"], nlohmann::json::array());
}

// The output has one tab between fields and no line for the base form, so the heading line begins
// with a tab because its first cell is empty.
TEST(CliPage, TsvPrintsTheShownCellsOneRowPerLine) {
  const ProgramRun run = lookup({"--page", fixture("zena.html"), "--tsv"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "\tjednotné číslo(単数)\tmnožné číslo(複数)\n"
            "1. pád(１格・主格)\tžena\tženy\n"
            "2. pád(２格・生格)\tženy\tžen\n"
            "3. pád(３格・与格)\tženě\tženám\n"
            "4. pád(４格・対格)\tženu\tženy\n"
            "5. pád(５格・呼格)\tženo\tženy\n"
            "6. pád(６格・前置格)\tženě\tženách\n"
            "7. pád(７格・造格)\tženou\tženami\n");

  // Ten rows of three fields, even where the page has more or fewer cells.
  const ProgramRun long_table = lookup({"--page", fixture("long_table.html"), "--tsv"});
  EXPECT_EQ(std::count(long_table.out.begin(), long_table.out.end(), '\n'), 10);
  // Two tabs in each of the ten rows: missing cells still leave their separators, so r3 is
  // followed by two tabs, and a fourth cell adds none.
  EXPECT_EQ(std::count(long_table.out.begin(), long_table.out.end(), '\t'), 20);
  EXPECT_THAT(long_table.out, HasSubstr("\nr3\t\t\n"));

  // Without a table, --tsv prints what the text output prints.
  const ProgramRun choices = lookup({"--page", fixture("choices.html"), "--tsv"});
  EXPECT_EQ(choices.exit_status, 3);
  EXPECT_EQ(choices.out, lookup({"--page", fixture("choices.html")}).out);
}

TEST(CliPage, UnreadableOrEmptyPages) {
  const ProgramRun missing = lookup({"--page", fixture("no-such-page.html")});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_THAT(missing.err, HasSubstr("no-such-page.html"));

  // No input is given, so the program reads an empty page. That counts as "no table found" with
  // status 4, not as a failure to read, which is status 1 above.
  const ProgramRun empty = lookup({"--page", "-"});
  EXPECT_EQ(empty.exit_status, 4);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "zorvek-lookup: 変化表が見つかりませんでした。\n");
}

// A loopback handbook that serves one page per raw query and records queries.
class Handbook {
 public:
  // The handler uses the raw query as its key, so a page is found only under the exact
  // percent-encoding that the program sends. The routes are registered before the server starts.
  Handbook() {
    server_.routes().Get("/", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on the server's threads while the test calls serve() and queries(), so
      // the map and the list are touched under the lock alone.
      std::lock_guard lock(mutex_);
      // The part after the question mark, still encoded, as in slovo=%C5%BEena. A target without
      // one is kept whole, since npos plus one wraps to 0.
      const std::string query = req.target.substr(req.target.find('?') + 1);
      // Recorded before the page is looked up, so requests that end in 404 are listed too.
      queries_.push_back(query);
      if (const auto found = pages_.find(query); found != pages_.end()) {
        res.set_content(found->second, "text/html; charset=utf-8");
      } else {
        // A query that was never served gives a 404. The tests use this on purpose to get the
        // failure outcome.
        res.status = 404;
      }
    });
    server_.start();
  }
  // The query must be written as it appears on the wire. Serving the same query again replaces the
  // page.
  void serve(const std::string& query, const std::string& fixture_name) {
    std::lock_guard lock(mutex_);
    pages_[query] = read_file(fixture(fixture_name));
  }
  // Returns a copy, as the server may add to the list once the lock is released.
  std::vector<std::string> queries() {
    std::lock_guard lock(mutex_);
    return queries_;
  }
  std::string url() const { return server_.base_url(); }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, std::string> pages_;
  std::vector<std::string> queries_;
};

// Fixes the statuses: 0 for a table, 1 for a failed fetch, 2 for an empty word, 3 for choices and
// 4 when nothing is found. The word " žena " is trimmed and encoded before the request, and "pes"
// fails because no page is served for it.
TEST(CliLookup, ExitStatusAndStreamsFollowTheOutcome) {
  Handbook handbook;
  handbook.serve("slovo=%C5%BEena", "zena.html");
  handbook.serve("slovo=bez", "choices.html");
  handbook.serve("slovo=nic", "empty.html");
  struct Case {
    std::string word;
    int status;
    std::string kind;
    std::string err;  // expected standard error
  };
  const Case cases[] = {
      {" žena ", 0, "table", ""},
      {"bez", 3, "choices", ""},
      {"nic", 4, "not_found", "zorvek-lookup: 変化表が見つかりませんでした。\n"},
      {"pes", 1, "failure",
       "zorvek-lookup: 取得に失敗しました: HTTP error 404\n"
       "zorvek-lookup: サーバーがエラー（HTTP 404）を返しました。\n"},
      {" \t ", 2, "input_error", "zorvek-lookup: 単語を入力してください。\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun text = lookup({"--base-url", handbook.url(), c.word});
    EXPECT_EQ(text.exit_status, c.status) << c.word;
    EXPECT_EQ(text.err, c.err) << c.word;
    // Standard output has text for a table and for choices only. For "nic" this also needs the
    // small dictionary to offer no suggestion, since suggestions would be printed there.
    EXPECT_EQ(text.out.empty(), c.status != 0 && c.status != 3) << c.word;

    // With --json the outcome is described in the JSON, so standard error stays empty while the
    // exit status is the same. This run also covers the spelling of --base-url with an equals
    // sign.
    const ProgramRun json = lookup({"--json", "--base-url=" + handbook.url(), c.word});
    EXPECT_EQ(json.exit_status, c.status) << c.word;
    EXPECT_EQ(json.err, "") << c.word;
    EXPECT_EQ(json_of(json)["kind"], c.kind) << c.word;
  }
  EXPECT_EQ(lookup({"--base-url", handbook.url(), "žena"}).out, kZenaTable);
  const nlohmann::json failure = json_of(lookup({"--json", "--base-url", handbook.url(), "pes"}));
  EXPECT_EQ(failure["description"], "HTTP error 404");
  EXPECT_EQ(failure["query_word"], "pes");
}

TEST(CliLookup, ChoiceCommandsFetchTheirEntries) {
  Handbook handbook;
  handbook.serve("slovo=bez", "choices.html");
  // The query that the third choice of the fixture must produce: quote and space encoded, and
  // ascii=0 added by the program.
  handbook.serve("id=it%27s%20x&dotaz=bez&ascii=0", "zena.html");
  const ProgramRun choices = lookup({"--base-url", handbook.url(), "bez"});
  ASSERT_EQ(choices.exit_status, 3);

  // The printed command line, run by a shell, asks for the entry it names.
  const auto at = choices.out.find("zorvek-lookup --id 'it'");
  ASSERT_NE(at, std::string::npos) << choices.out;
  // Cuts one command out of the listing, from the program's name to the end of its line.
  const std::string command = choices.out.substr(at, choices.out.find('\n', at) - at);
  // The printed command repeats the word that was looked up, so that the entry it fetches can mark
  // it, and the base address, so that it asks the same server.
  EXPECT_THAT(command, HasSubstr("--query bez"));
  EXPECT_THAT(command, HasSubstr("--base-url '" + handbook.url() + "'"));
  // The shell takes the quoting apart as it would for a user. The bare program name is replaced by
  // the path of the built binary, as the shell need not find it otherwise.
  const ProgramRun entry = zorvek::test_support::run_program(
      {"/bin/sh", "-c", kProgram + command.substr(std::string("zorvek-lookup").size())});
  EXPECT_EQ(entry.exit_status, 0) << entry.err;
  EXPECT_EQ(handbook.queries().back(), "id=it%27s%20x&dotaz=bez&ascii=0");
  EXPECT_THAT(entry.out, HasSubstr("7. pád(７格・造格)"));
}

// --dotaz belongs to the request and --query names the word to mark. They differ here, and ženy is
// what gets highlighted.
TEST(CliLookup, ChoiceLookupMarksTheQueryWord) {
  Handbook handbook;
  handbook.serve("id=z1&dotaz=zena&ascii=0", "zena.html");
  const nlohmann::json json = json_of(lookup({"--json", "--base-url", handbook.url(), "--id", "z1",
                                              "--dotaz", "zena", "--query", "ženy"}));
  EXPECT_EQ(json["kind"], "table");
  EXPECT_EQ(json["query_word"], "ženy");
  EXPECT_EQ(json["highlights"][2][1], nlohmann::json::parse("[[0, 4]]"));

  const ProgramRun missing = lookup({"--base-url", handbook.url(), "--id", "z9", "--dotaz", "x"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_THAT(missing.err, HasSubstr("HTTP error 404"));
}

TEST(CliLookup, BaseUrlMayComeFromTheEnvironment) {
  Handbook handbook;
  handbook.serve("slovo=%C5%BEena", "zena.html");
  ProgramSetup setup;
  setup.set_env = {{"ZORVEK_BASE_URL", handbook.url()}};
  // Calls run_program directly, because lookup() removes the very variable under test.
  const ProgramRun run = zorvek::test_support::run_program({kProgram, "žena"}, setup);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, kZenaTable);
}

TEST(CliLookup, SuggestsWordsWithDiacriticsAndTheirCommands) {
  Handbook handbook;
  handbook.serve("slovo=zena", "empty.html");
  handbook.serve("slovo=%C5%BEena", "zena.html");
  handbook.serve("slovo=sila", "choices.html");

  const ProgramRun not_found = lookup({"--base-url", handbook.url(), "zena"});
  // Suggestions do not change the outcome: the status stays 4 and the message goes to standard
  // error, while the suggestions go to standard output.
  EXPECT_EQ(not_found.exit_status, 4);
  EXPECT_EQ(not_found.err, "zorvek-lookup: 変化表が見つかりませんでした。\n");
  EXPECT_EQ(not_found.out,
            "もしかして：\n"
            "  1. žena\n"
            "     zorvek-lookup --base-url '" +
                handbook.url() + "' 'žena'\n");

  // The printed command, run by a shell, looks the suggestion up.
  const std::string command = not_found.out.substr(not_found.out.find("zorvek-lookup "));
  const ProgramRun meant = zorvek::test_support::run_program(
      {"/bin/sh", "-c", kProgram + command.substr(std::string("zorvek-lookup").size())});
  EXPECT_EQ(meant.exit_status, 0) << meant.err;
  EXPECT_EQ(meant.out, kZenaTable);

  // After the choices, fewest changed letters first.
  const ProgramRun choices = lookup({"--base-url", handbook.url(), "sila"});
  EXPECT_EQ(choices.exit_status, 3);
  // síla and šila each change one letter of sila and come before šílá, which changes two. The list
  // starts right after the last command of the choices.
  EXPECT_THAT(choices.out, HasSubstr(handbook.url() +
                                     "'\n"
                                     "もしかして：\n"
                                     "  1. síla\n"
                                     "     zorvek-lookup --base-url '" +
                                     handbook.url() +
                                     "' 'síla'\n"
                                     "  2. šila\n"));
  EXPECT_THAT(choices.out, HasSubstr("  3. šílá\n"));
}

TEST(CliLookup, JsonAlwaysCarriesSuggestions) {
  Handbook handbook;
  handbook.serve("slovo=zena", "empty.html");
  handbook.serve("slovo=sila", "choices.html");
  handbook.serve("slovo=%C5%BEena", "zena.html");
  handbook.serve("slovo=mesto", "empty.html");
  struct Case {
    std::string word;
    std::string kind;
    nlohmann::json suggestions;
  };
  // Suggestions come with "not_found" and "choices". A table needs none, and a failed fetch gets
  // none, as it says nothing about the word.
  const Case cases[] = {
      {"zena", "not_found", {"žena"}},
      {"sila", "choices", {"síla", "šila", "šílá"}},
      {"žena", "table", nlohmann::json::array()},
      {"pes", "failure", nlohmann::json::array()},
      {"slon", "failure", nlohmann::json::array()},
  };
  for (const auto& c : cases) {
    const nlohmann::json json = json_of(lookup({"--json", "--base-url", handbook.url(), c.word}));
    EXPECT_EQ(json["kind"], c.kind) << c.word;
    EXPECT_EQ(json["suggestions"], c.suggestions) << c.word;
  }

  // No dictionary: the key stays, empty.
  ProgramSetup without_dictionary;
  // An empty path, put after the default entry by lookup(), leaves the program without a
  // dictionary.
  without_dictionary.set_env = {{"ZORVEK_DICTIONARY", ""}};
  const nlohmann::json none =
      json_of(lookup({"--json", "--base-url", handbook.url(), "zena"}, without_dictionary));
  EXPECT_EQ(none["kind"], "not_found");
  EXPECT_EQ(none["suggestions"], nlohmann::json::array());
}

TEST(CliUsage, BadCommandLinesExitWithTwoAndOneLine) {
  // Covers no arguments, an unknown option, two words, a missing value, options that exclude one
  // another, an option given twice, a value for an option that takes none, and an empty id in both
  // spellings.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--frobnicate", "x"},
      {"a", "b"},
      {"--page"},
      {"--page", "x.html", "word"},
      {"--id", "1", "word"},
      {"--dotaz", "x", "word"},
      {"--query", "a", "--query", "b", "word"},
      {"--json", "--tsv", "word"},
      {"--tsv=yes", "word"},
      {"--id", "", "--dotaz", "x"},
      {"--id=", "--dotaz", "x"},
  };
  for (const auto& args : bad) {
    const ProgramRun run = lookup(args);
    EXPECT_EQ(run.exit_status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
    // Exactly one line break, so the message is a single line and no usage text follows it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("zorvek-lookup: "));
  }
}

// Replaces the first `from` in `text` by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // If the text is not found, the position is npos and replace throws. A fixture that no longer
  // holds the expected words thus fails the test instead of passing unaltered.
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Whether `text` holds a C0 control other than the line break, DEL, or a C1
// control (U+0080 to U+009F, C2 80 to C2 9F in UTF-8).
bool has_foreign_control(std::string_view text) {
  // Bytes are made unsigned first, since a plain char may be negative and would then count as less
  // than 0x20. A tab counts as foreign too, so this does not suit --tsv output.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
    // The mask keeps the top three bits, so the second byte matches from 80 to 9F: C2 9B is a
    // control, while C2 A0, the no-break space, is not.
    if (byte == 0xC2 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80)
      return true;
  }
  return false;
}

// Escape sequences a hostile page might carry: write the clipboard, a hidden
// link, a window title, a reset, and a C1 control sequence introducer.
constexpr std::string_view kClipboard = "\x1b]52;c;ZXZpbA==\x07";
constexpr std::string_view kHiddenLink = "\x1b]8;;http://evil.invalid/\x1b\\";
constexpr std::string_view kTitle = "\x1b]0;owned\x07";
// The literal is split because "c" is a hexadecimal digit and would otherwise be read as part of
// the \x1b escape.
constexpr std::string_view kReset =
    "\x1b"
    "c";
// The control in its UTF-8 form, followed by the command that clears the screen. The split keeps
// the 2 out of the escape before it.
constexpr std::string_view kCsi =
    "\xc2\x9b"
    "2J";

TEST(CliTerminal, TextFromOutsideReachesTheTerminalWithoutControls) {
  // Puts the sequences into the line that the base form is read from, which the text output prints
  // above the table.
  const std::string table_page =
      replaced(read_file(fixture("zena.html")), "dělení: že-na",
               "dělení: že-na" + std::string(kClipboard) + std::string(kReset));
  std::string choices_page = read_file(fixture("choices.html"));
  choices_page =
      replaced(choices_page, "bez (x)", "bez" + std::string(kHiddenLink) + std::string(kCsi));
  // Here the controls are percent-encoded in the link, so they appear only once the program has
  // decoded the id and the dotaz. Replacing them in the page text alone would miss them.
  choices_page =
      replaced(choices_page, "it%27s%20x&amp;dotaz=bez", "a%1B]0;t%07&amp;dotaz=b%C2%9B");
  const std::string query = "ženy" + std::string(kTitle);

  for (const std::string& page : {table_page, choices_page}) {
    // Both ways of writing are tried, as the program adds its colour codes on a terminal only.
    for (const bool terminal : {false, true}) {
      ProgramSetup setup;
      setup.input = page;
      setup.out_to_terminal = terminal;
      setup.unset_env = {"NO_COLOR"};
      const ProgramRun run = lookup({"--page", "-", "--query", query}, setup);
      ASSERT_THAT(run.exit_status, ::testing::AnyOf(0, 3));
      std::string out = run.out;
      // On a terminal the only escapes are the program's own colour codes
      // (and a pseudo-terminal turns each line break into CR LF).
      for (const std::string_view own :
           {kGold, std::string_view("\x1b[0m"), std::string_view("\r")}) {
        // Removes the expected codes until none is left, so that whatever control remains must
        // have come from the page or the query.
        for (auto at = out.find(own); at != std::string::npos; at = out.find(own))
          out.erase(at, own.size());
      }
      EXPECT_FALSE(has_foreign_control(out)) << out;
      // The replacement character proves that the hostile text did reach the output and had its
      // controls replaced. Without this check, output that lacked the text would pass.
      EXPECT_THAT(out, HasSubstr("\uFFFD")) << out;
    }

    ProgramSetup piped;
    piped.input = page;
    const ProgramRun json = lookup({"--page", "-", "--query", query, "--json"}, piped);
    EXPECT_FALSE(has_foreign_control(json.out)) << json.out;
    // The values themselves arrive whole, escaped.
    const nlohmann::json parsed = json_of(json);
    // Parsing gives back the exact query with its escape sequence: JSON escapes the controls and
    // loses nothing, unlike the text output, which replaces them.
    EXPECT_EQ(parsed["query_word"], query);
    if (parsed["kind"] == "choices") {
      EXPECT_EQ(parsed["items"][2]["id_value"], "a\x1b]0;t\x07");
      EXPECT_EQ(parsed["items"][2]["dotaz"], "b\xc2\x9b");
      EXPECT_THAT(json.out, HasSubstr("\\u009b"));
    } else {
      EXPECT_THAT(parsed["base_form"].get<std::string>(), HasSubstr("\x1b]"));
    }
  }
}

// The characters that reorder or hide text on a terminal, in UTF-8: bidi
// embeddings, overrides, isolates and marks, zero-width characters, and the
// other default-ignorable characters that invisible_characters.html holds
// (tag characters, which hide ASCII text, invisible operators, deprecated
// format characters, the Mongolian vowel separator, the soft hyphen, the
// combining grapheme joiner, a variation selector, Hangul fillers), the
// interlinear annotation characters and the line and paragraph separators.
constexpr std::string_view kReorderingCharacters[] = {
    "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069",
    "\u200E", "\u200F", "\u061C", "\u200B", "\u200C", "\u200D", "\u2060", "\uFEFF",
    "\U000E0041", "\U000E0042", "\u2061", "\u2062", "\u2063", "\u2064", "\u206A", "\u206B",
    "\u206C", "\u206D", "\u206E", "\u206F", "\u180E", "\u00AD", "\u034F", "\uFE0F",
    "\u3164", "\uFFA0", "\uFFF9", "\uFFFA", "\uFFFB", "\u2028", "\u2029"};

// The first character of kReorderingCharacters found in `text`, or "".
std::string reordering_in(std::string_view text) {
  // A search by bytes is enough, because the UTF-8 form of one character never begins inside that
  // of another. The character found is returned rather than a flag, so that a failing test can
  // show it.
  for (const std::string_view c : kReorderingCharacters) {
    if (text.find(c) != std::string_view::npos) return std::string(c);
  }
  return "";
}

TEST(CliTerminal, NoLineReordersOrHidesText) {
  for (const char* page : {"hostile_table.html", "hostile_choices.html", "invisible_characters.html"}) {
    for (const char* mode : {"--tsv", "--query"}) {
      for (const bool terminal : {false, true}) {
        ProgramSetup setup;
        setup.out_to_terminal = terminal;
        std::vector<std::string> args = {"--page", fixture(page), mode};
        // In the --query run the word on the command line carries a right-to-left override and a
        // zero-width space of its own, besides those in the page.
        if (std::string_view(mode) == "--query") args.push_back("\u202Ebez\u200B");
        const ProgramRun run = lookup(args, setup);
        ASSERT_THAT(run.exit_status, ::testing::AnyOf(0, 3)) << page << mode;
        // Both streams are checked, since a message on standard error reaches the same terminal.
        EXPECT_EQ(reordering_in(run.out + run.err), "") << page << mode << terminal << run.out;
        EXPECT_THAT(run.out, HasSubstr("\uFFFD")) << page << mode << terminal;
      }
    }
  }
  // JSON carries the text as it is; the golden files above hold it byte for
  // byte.
  const nlohmann::json json = json_of(lookup({"--page", fixture("hostile_table.html"), "--json"}));
  // The override is still in the JSON, because a program that reads it needs the text unchanged.
  // Cleaning belongs to the outputs meant for a terminal.
  EXPECT_THAT(json["rows"][1][1].get<std::string>(), HasSubstr("\u202E"));
}

// Letters, digits, the underscore, the hyphen and the full stop are left bare, as in plain_id-1.2.
// Other ids go into single quotes, inside which a shell expands neither $(...) nor backticks, so a
// pasted command passes them on as plain text.
TEST(CliTerminal, ChoiceCommandsQuoteEveryIdThatIsNotPlain) {
  const ProgramRun run = lookup({"--page", fixture("hostile_choices.html")});
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.out,
            "同音異義語選択：\n"
            "  1. \uFFFDevil\uFFFD\uFFFD[2J\n"
            "     zorvek-lookup --id 'a\uFFFDb' --dotaz 'x\uFFFD[2J'\n"
            "  2. back`tick` \"q\"\n"
            "     zorvek-lookup --id '$(rm -rf)`x`' --dotaz '\"q\"'\n"
            "  3. bez\n"
            "     zorvek-lookup --id plain_id-1.2 --dotaz bez\n");
}

// The text stops after 100 entries and counts the rest: of 150 entries, w101 and later are left
// out and the last line says 50.
TEST(CliTerminal, TextListsAHundredEntriesAndCountsTheRest) {
  std::string page = "<html><body>";
  for (int i = 1; i <= 150; ++i) {
    const std::string n = std::to_string(i);
    page += "<a href=\"?id=e" + n + "&amp;dotaz=w\">w" + n + "</a>\n";
  }
  ProgramSetup piped;
  piped.input = page;
  const ProgramRun text = lookup({"--page", "-"}, piped);
  EXPECT_EQ(text.exit_status, 3);
  EXPECT_THAT(text.out, HasSubstr("  100. w100\n     zorvek-lookup --id e100 --dotaz w\n"));
  EXPECT_THAT(text.out, Not(HasSubstr("w101")));
  EXPECT_THAT(text.out, ::testing::EndsWith("--id e100 --dotaz w\n  ほか 50 件\n"));

  // The same page cut off before its 101st link. At exactly 100 entries nothing is left out, so
  // the counting line must not appear.
  const ProgramRun exactly_100 = lookup({"--page", "-"}, [&] {
    ProgramSetup first_100;
    first_100.input = page.substr(0, page.find("<a href=\"?id=e101"));
    return first_100;
  }());
  EXPECT_THAT(exactly_100.out, Not(HasSubstr("ほか")));

  // The limit applies to the text output. The JSON lists all 150.
  EXPECT_EQ(json_of(lookup({"--page", "-", "--json"}, piped))["items"].size(), 150u);
}

TEST(CliTerminal, SuggestionLinesAreCleanedWhateverTheBaseAddress) {
  // A server that answers every request with a page without a table.
  const std::string empty_page = read_file(fixture("empty.html"));
  // Sends the same response whatever is asked. Handbook would not do here, because it answers by
  // the exact query and the base address below brings a query of its own.
  const RawHttpServer server([&empty_page](int socket, const std::atomic<bool>&) {
    RawHttpServer::send_all(socket,
                            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                            "Connection: close\r\nContent-Length: " +
                                std::to_string(empty_page.size()) + "\r\n\r\n" + empty_page);
  });
  // A base address whose query a terminal would act on.
  const std::string base = server.base_url() +
                           "?\xc2\x9b"
                           "2J\u202E&";
  const ProgramRun run = lookup({"--base-url", base, "zena"});
  ASSERT_EQ(run.exit_status, 4) << run.err;
  EXPECT_FALSE(has_foreign_control(run.out)) << run.out;
  EXPECT_EQ(reordering_in(run.out + run.err), "") << run.out;
  // The printed command contains the base address, so that is cleaned as well: the C1 control and
  // the override each become one replacement character. The ampersand stays, harmless to the shell
  // inside the quotes.
  EXPECT_EQ(run.out,
            "もしかして：\n"
            "  1. žena\n"
            "     zorvek-lookup --base-url '" +
                server.base_url() + "?\uFFFD2J\uFFFD&' 'žena'\n");
}

TEST(CliTerminal, AFailureDescriptionFromTheServerIsCleanedToo) {
  // The response is written as raw bytes so that a header can carry control characters. The
  // program quotes the content coding it does not know in its error message, which is how server
  // text gets to standard error.
  const RawHttpServer server([](int socket, const std::atomic<bool>&) {
    RawHttpServer::send_all(socket,
                            "HTTP/1.1 200 OK\r\nContent-Encoding: x\x1b]0;owned\x07\x1b"
                            "c\r\n"
                            "Content-Length: 4\r\nConnection: close\r\n\r\nbody");
  });
  const ProgramRun run = lookup({"--base-url", server.base_url(), "žena"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(has_foreign_control(run.err)) << run.err;
  // Each control becomes one replacement character: the escape before "]0;", the bell after
  // "owned" and the escape before "c". The printable rest of the sequence stays visible.
  EXPECT_EQ(run.err,
            "zorvek-lookup: 取得に失敗しました: Unsupported content coding: "
            "x\uFFFD]0;owned\uFFFD\uFFFDc\n"
            "zorvek-lookup: サーバーからの応答が壊れているか、途中で途切れていました。\n");
}

TEST(CliLookup, AFailureGetsAJapaneseSentenceOnItsSecondLine) {
  Handbook handbook;
  // An address that refuses connections, for a failure that happens before any HTTP response.
  const std::string refused_url = zorvek::test_support::refused_base_url();
  struct Case {
    std::string base_url;
    std::string sentence;
  };
  // One case each for an HTTP error, a refused connection and a name that does not resolve. The
  // .invalid domain is reserved, so no real host can answer to it.
  const Case cases[] = {
      {handbook.url(), "サーバーがエラー（HTTP 404）を返しました。"},
      {refused_url, "サーバーに接続を拒否されました。しばらくしてからもう一度お試しください。"},
      {"http://zorvek-unknown-host.invalid/",
       "ネットワークに接続されていないか、サーバー名を解決できませんでした。"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = lookup({"--base-url", c.base_url, "pes"});
    EXPECT_EQ(run.exit_status, 1) << c.base_url;
    // The position just after the first line. The technical reason in that line differs from case
    // to case, so only its beginning is checked, while the Japanese sentence must match in full.
    const auto second_line = run.err.find('\n') + 1;
    EXPECT_THAT(run.err.substr(0, second_line),
                ::testing::StartsWith("zorvek-lookup: 取得に失敗しました: "));
    EXPECT_EQ(run.err.substr(second_line), "zorvek-lookup: " + c.sentence + "\n") << c.base_url;
  }
}

// On Linux each write to /dev/full fails as if the disk were full. Output may sit in a buffer
// until the end, so the program has to check the final flush too. Status 1 replaces the usual one,
// even the 3 of the choices page.
TEST(CliUsage, AFailedWriteExitsWithOneAndSaysSo) {
  const std::vector<std::vector<std::string>> runs = {
      {"--page", fixture("zena.html")},
      {"--page", fixture("choices.html")},
      {"--page", fixture("zena.html"), "--json"},
      {"--help"},
  };
  for (const auto& args : runs) {
    // Goes through a shell for the redirection. Wrapping each argument in single quotes is enough
    // because no path or option here contains one.
    std::string command = "exec " + kProgram;
    for (const auto& arg : args)
      command += " '" + arg + "'";
    const ProgramRun run =
        zorvek::test_support::run_program({"/bin/sh", "-c", command + " > /dev/full"});
    EXPECT_EQ(run.exit_status, 1) << command;
    EXPECT_THAT(run.err, ::testing::StartsWith("zorvek-lookup: write error: ")) << command;
  }
}

TEST(CliUsage, HelpAndVersion) {
  const ProgramRun help = lookup({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_THAT(help.out, HasSubstr("Usage: zorvek-lookup"));
  EXPECT_THAT(help.out, HasSubstr("--base-url"));
  const ProgramRun version = lookup({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_THAT(version.out, ::testing::StartsWith("zorvek-lookup "));
}

// The two fixtures of the whole table: a verb of 12 rows whose last are the
// past transgressives and the verbal noun, and a pronoun of 5 columns.
const std::string kVerbPage = test_data_path("window/verb_napsat.html");
const std::string kWidePage = test_data_path("window/pronoun_ten.html");

TEST(CliWholeTable, AllPrintsEveryRowAndColumn) {
  struct Case {
    std::string page;
    // The default view stops at ten rows, so the verb page prints 10 of its 12, while the pronoun
    // page has 7 and loses only columns.
    std::size_t usual_lines;  // table rows printed without --all
    std::size_t rows;
    std::size_t columns;
    std::string last_shown;  // a cell only --all shows
  };
  const Case cases[] = {
      {kVerbPage, 10, 12, 3, "napsání"},
      {kWidePage, 7, 7, 5, "tím"},
  };
  for (const Case& c : cases) {
    const ProgramRun usual = lookup({"--page", c.page, "--tsv"});
    const ProgramRun all = lookup({"--page", c.page, "--tsv", "--all"});
    EXPECT_EQ(all.exit_status, 0) << c.page;
    EXPECT_EQ(std::count(usual.out.begin(), usual.out.end(), '\n'), c.usual_lines) << c.page;
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), c.rows) << c.page;
    // One tab between neighbouring cells: 12 rows of 3 columns give 24 tabs, and 7 rows of 5
    // columns give 28.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\t'), c.rows * (c.columns - 1)) << c.page;
    // The usual table is where the whole table begins.
    EXPECT_EQ(all.out.rfind(usual.out.substr(0, usual.out.find('\n')), 0), 0u) << c.page;
    EXPECT_THAT(all.out, HasSubstr(c.last_shown)) << c.page;

    const nlohmann::json json = json_of(lookup({"--page", c.page, "--json", "--all"}));
    EXPECT_EQ(json["prepared"].size(), c.rows) << c.page;
    EXPECT_EQ(json["prepared"][0].size(), c.columns) << c.page;
    // Both fixtures fit into the whole view, so nothing is counted as hidden.
    // AllCountsWhatItLeavesOut covers a table that does not fit.
    EXPECT_EQ(json["shown"], nlohmann::json({{"columns", c.columns},
                                             {"hidden_columns", 0},
                                             {"hidden_rows", 0},
                                             {"rows", c.rows},
                                             {"view", "whole"}}))
        << c.page;
    EXPECT_FALSE(json_of(lookup({"--page", c.page, "--json"})).contains("shown"))
        << "the usual report stays as it was";
  }
  const ProgramRun text = lookup({"--page", kVerbPage, "--all", "--query", "napsavše"});
  // The verbal noun ends the output, so a table shown in full gets no line about rows or columns
  // left out.
  EXPECT_THAT(text.out, ::testing::EndsWith("\nverbální substantivum(動名詞)" +
                                            std::string(25, ' ') + "napsání\n"));
  EXPECT_THAT(text.out, HasSubstr("přechodník minulý, ž. + s.(副動詞過去女性・中性形)"));
  const nlohmann::json marked =
      json_of(lookup({"--page", kVerbPage, "--all", "--json", "--query", "napsavše"}));
  // Row 10 is the eleventh, beyond the default view, so marks are computed for the added rows too.
  // The word napsavše is 8 code points long, hence the span from 0 to 8.
  EXPECT_EQ(marked["highlights"][10][2], nlohmann::json::array({nlohmann::json::array({0, 8})}));
}

TEST(CliWholeTable, AllCountsWhatItLeavesOut) {
  // With the heading the table has 71 rows, and each further row has a label and 14 forms, so 15
  // columns.
  std::string body = "<table><tr><td>1. pád</td><td>jednotné číslo</td></tr>";
  for (int i = 0; i < 70; ++i) {
    body += "<tr><td>r" + std::to_string(i) + "</td>";
    for (int j = 0; j < 14; ++j)
      body += "<td>c" + std::to_string(j) + "</td>";
    body += "</tr>";
  }
  ProgramSetup setup;
  setup.input = "<html><body>" + body + "</table></body></html>";
  const ProgramRun run = lookup({"--page", "-", "--all"}, setup);
  EXPECT_EQ(run.exit_status, 0);
  // --all has limits as well: 11 of 71 rows and 3 of 15 columns are left out, so 60 rows of 12
  // columns are shown. The label and c0 to c10 fill those columns, which is why c12 must not
  // appear.
  EXPECT_THAT(run.out, HasSubstr("全体表示：ほか 11 行・3 列は省略しました\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("c12")));
}

TEST(CliAnki, AddsTheTableAndSaysWhatHappened) {
  using zorvek::test_support::FakeAnkiConnect;
  struct Case {
    const char* name;
    zorvek::test_support::FakeAnkiBehaviour behaviour;
    std::string key;
    // How often the same page is added to the same fake. With 2 the second run meets the note of
    // the first, which is what makes a duplicate.
    int adds;
    int status;  // of the last addition
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"added", {}, "", 1, 0, "Ankiに追加しました（デッキ「Zorvek」）\n", ""},
      {"a duplicate", {}, "", 2, 5, "", "zorvek-lookup: この単語はもうAnkiのデッキにあります\n"},
      {"an error",
       {.failing_action = "deckNames", .error_text = "collection is not available"},
       "",
       1,
       7,
       "",
       "zorvek-lookup: Ankiのエラー: collection is not available\n"},
      {"a key", {.required_key = "k1"}, "k1", 1, 0, "Ankiに追加しました（デッキ「Zorvek」）\n", ""},
  };
  for (const Case& c : cases) {
    // A fresh fake for each case, so that notes of one case cannot become duplicates in the next.
    FakeAnkiConnect anki(c.behaviour);
    ProgramSetup setup;
    setup.set_env = {{"ZORVEK_ANKI_URL", anki.url()}, {"ZORVEK_ANKI_KEY", c.key}};
    ProgramRun run;
    for (int i = 0; i < c.adds; ++i)
      run = lookup({"--anki", "--page", kVerbPage}, setup);
    // Holds the result of the last run only. Status 5 means a duplicate and 7 an error reported by
    // Anki.
    EXPECT_EQ(run.exit_status, c.status) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(anki.shape_problems(), std::vector<std::string>()) << c.name;
    // After a duplicate there is still the one note from the first run. When deckNames fails,
    // nothing has been added.
    EXPECT_EQ(anki.notes().size(), c.status == 0 || c.status == 5 ? 1u : 0u) << c.name;
  }

  ProgramSetup nowhere;
  // Nothing accepts connections at this address. That gives status 6, apart from the 7 for an Anki
  // that answers with an error.
  nowhere.set_env = {{"ZORVEK_ANKI_URL", zorvek::test_support::refused_base_url()}};
  const ProgramRun refused = lookup({"--anki", "--page", kVerbPage}, nowhere);
  EXPECT_EQ(refused.exit_status, 6);
  EXPECT_EQ(refused.err, "zorvek-lookup: Ankiに接続できません（AnkiConnect が必要です）\n");

  // Without a table nothing is sent, and the lookup's own status stands.
  FakeAnkiConnect anki;
  ProgramSetup setup;
  setup.set_env = {{"ZORVEK_ANKI_URL", anki.url()}};
  EXPECT_EQ(lookup({"--anki", "--page", fixture("choices.html")}, setup).exit_status, 3);
  // No request of any kind was made, so the program looks for a table before it contacts Anki.
  EXPECT_TRUE(anki.actions().empty());
  // --anki and --json exclude each other, which is reported as a bad command line with status 2.
  EXPECT_EQ(lookup({"--anki", "--json", "--page", kVerbPage}, setup).exit_status, 2);
}

}  // namespace
