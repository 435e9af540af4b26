// Adding a table to Anki: the note made of a table, and the exchange with
// AnkiConnect against a stand-in on loopback that checks every request's
// shape: first use, a duplicate, Anki not running, an error, a slow answer
// and an API key.
#include "lookup/anki_connect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "lookup/anki_note.h"
#include "lookup/messages.h"
#include "lookup/shown_table.h"
#include "support/fake_anki_connect.h"
#include "support/loopback_server.h"

namespace zorvek::lookup {
namespace {

using test_support::FakeAnkiConnect;
using Actions = std::vector<std::string>;

// The requests of a first addition, in order. Each create action follows the listing that showed
// the deck or the note type to be missing.
const Actions kFirstUse = {"deckNames",   "createDeck",  "modelNames",
                           "createModel", "canAddNotes", "addNote"};
// Both listings are asked for again on later additions; only the create actions drop out.
const Actions kLaterUse = {"deckNames", "modelNames", "canAddNotes", "addNote"};
// The exchange ends at canAddNotes: once that says no, addNote is not sent.
const Actions kDuplicateUse = {"deckNames", "modelNames", "canAddNotes"};

// A small verb table for the exchange tests. Only the base form can vary, which lets a test make a
// second note with the same table and the same looked-up word.
AnkiNote psat_note(std::string_view base_form = "psát") {
  const analysis::TableRows rows = {{"", "jednotné číslo", "množné číslo"},
                                    {"1. osoba", "píšu", "píšeme"},
                                    {"verbální substantivum", "psaní", ""}};
  return anki_note(shown_table(rows, "", TableView::whole), base_form, "", "píšu");
}

TEST(AnkiNote, HoldsTheGlossedWholeTableAndEscapesPageText) {
  // Twelve equal rows, the last then replaced by one with only two cells, to show that a short row
  // is filled up with an empty cell.
  analysis::TableRows rows(12, {"1. pád", "ženy", "<b>ž</b>"});
  rows[11] = {"verbální substantivum", "psaní"};
  const AnkiNote note =
      anki_note(shown_table(rows, "", TableView::whole), "že-na <i>2</i>", "ž.", " ženy ");
  // The hyphen in "že-na" marks a word division and is taken out, while the page's own markup is
  // escaped and shown as text.
  EXPECT_EQ(note.czech, "žena &lt;i&gt;2&lt;/i&gt;") << "no hyphenation, and escaped";
  // The blanks around the looked-up word are trimmed.
  EXPECT_EQ(note.word, "ženy");
  EXPECT_NE(note.table.find("<td>1. pád(１格・主格)</td>"), std::string::npos);
  EXPECT_NE(note.table.find("<td>&lt;b&gt;ž&lt;/b&gt;</td>"), std::string::npos);
  EXPECT_NE(note.table.find("<td>verbální substantivum(動名詞)</td><td>psaní</td><td></td>"),
            std::string::npos)
      << "the rows beyond the usual ten are on the card";
  EXPECT_NE(note.gender.find(messages::kGenderPrefix), std::string::npos);
  EXPECT_EQ(anki_note({}, "", "", "pes").czech, "pes") << "no base form: the looked-up word";
}

struct Case {
  const char* name;
  FakeAnkiConnect::Behaviour behaviour;
  std::string key;  // the key zorvek sends
  // Each addition's outcome and the actions it asked for.
  std::vector<std::pair<AnkiAddStatus, Actions>> additions;
  std::size_t notes_kept;
  // The message shown for the last addition only.
  std::string last_message;
};

TEST(AnkiConnect, AddsOnceAndCreatesWhatIsMissing) {
  const std::string refusal = FakeAnkiConnect::kKeyRefusal;
  // In the error case the line break and the escape character each become a space, which gives the
  // two spaces before "[31m", and the direction override U+202E becomes U+FFFD. The failure comes
  // at createModel, so the deck has been made by then but no note is kept. A refused key ends the
  // exchange at its first request.
  const Case cases[] = {
      {"first use creates the deck and the note type",
       {},
       "",
       {{AnkiAddStatus::added, kFirstUse}},
       1,
       std::string(messages::kAnkiAdded)},
      {"the same table again is a duplicate and adds nothing",
       {},
       "",
       {{AnkiAddStatus::added, kFirstUse}, {AnkiAddStatus::duplicate, kDuplicateUse}},
       1,
       std::string(messages::kAnkiDuplicate)},
      {"an error of AnkiConnect is reported as it words it, made safe",
       {.failing_action = "createModel", .error_text = "model was not created\n\x1b[31m\u202eX"},
       "",
       {{AnkiAddStatus::anki_error, {"deckNames", "createDeck", "modelNames", "createModel"}}},
       0,
       std::string(messages::kAnkiErrorPrefix) + "model was not created  [31m\uFFFDX"},
      {"a required key that is sent",
       {.required_key = "tajné"},
       "tajné",
       {{AnkiAddStatus::added, kFirstUse}},
       1,
       std::string(messages::kAnkiAdded)},
      {"a required key that is missing",
       {.required_key = "tajné"},
       "",
       {{AnkiAddStatus::anki_error, {"deckNames"}}},
       0,
       std::string(messages::kAnkiErrorPrefix) + refusal},
  };
  for (const Case& c : cases) {
    FakeAnkiConnect anki(c.behaviour);
    const AnkiConnect client({.url = anki.url(), .key = c.key});
    // How many of the recorded actions earlier additions account for. In the duplicate case the
    // first addition takes 6, so the second is compared from index 6 on, and the count ends at 9.
    std::size_t asked = 0;
    AnkiAddResult result;
    for (const auto& [status, actions] : c.additions) {
      result = client.add_note(psat_note());
      EXPECT_EQ(result.status, status) << c.name << ": " << result.error;
      // Kept in a variable so that both iterators below belong to the same vector.
      const Actions all = anki.actions();
      EXPECT_EQ(Actions(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end()), actions)
          << c.name;
      asked = all.size();
    }
    EXPECT_EQ(anki.notes().size(), c.notes_kept) << c.name;
    EXPECT_EQ(anki_status_message(result), c.last_message) << c.name;
    EXPECT_EQ(anki.shape_problems(), std::vector<std::string>()) << c.name;
    // Every request must carry the key, not just the first one.
    for (const std::string& key : anki.keys())
      EXPECT_EQ(key, c.key) << c.name;
  }
}

TEST(AnkiConnect, TheNoteTypeAndTheNoteAreZorveksOwn) {
  FakeAnkiConnect anki;
  const AnkiConnect client({.url = anki.url()});
  ASSERT_EQ(client.add_note(psat_note()).status, AnkiAddStatus::added);
  // Compares the whole set, so a further deck made by mistake would fail too.
  EXPECT_EQ(anki.decks(), std::set<std::string>{std::string(kAnkiDeckName)});
  const auto models = anki.models();
  ASSERT_EQ(models.count(std::string(kAnkiModelName)), 1u);
  const auto& model = models.at(std::string(kAnkiModelName));
  // The order is checked as well as the names.
  EXPECT_EQ(model["inOrderFields"],
            FakeAnkiConnect::Json::array({"Czech", "Table", "Word", "Gender"}));
  const auto& card = model["cardTemplates"][0];
  EXPECT_NE(card["Front"].get<std::string>().find("{{Czech}}"), std::string::npos);
  EXPECT_NE(card["Back"].get<std::string>().find("{{Table}}"), std::string::npos);

  const auto note = anki.notes().at(0);
  EXPECT_EQ(note["deckName"], std::string(kAnkiDeckName));
  EXPECT_EQ(note["tags"], FakeAnkiConnect::Json::array({"zorvek"}));
  EXPECT_EQ(note["fields"]["Czech"], "psát");
  EXPECT_EQ(note["fields"]["Word"], "píšu");
  EXPECT_NE(note["fields"]["Table"].get<std::string>().find("<td>psaní</td>"), std::string::npos);

  // Another word goes in beside it, creating nothing.
  ASSERT_EQ(client.add_note(psat_note("dě-lat")).status, AnkiAddStatus::added);
  // Only the base form differs from the first note, and that is enough for it not to be a
  // duplicate.
  EXPECT_EQ(anki.notes().size(), 2u);
  EXPECT_EQ(anki.notes().at(1)["fields"]["Czech"], "dělat");
}

TEST(AnkiConnect, NotRunningOrTooSlowIsToldApart) {
  const AnkiAddResult refused =
      AnkiConnect({.url = test_support::refused_base_url()}).add_note(psat_note());
  EXPECT_EQ(refused.status, AnkiAddStatus::unreachable) << refused.error;
  EXPECT_EQ(anki_status_message(refused), "Ankiに接続できません（AnkiConnect が必要です）");

  FakeAnkiConnect slow({.stall = true});
  const AnkiAddResult late =
      AnkiConnect({.url = slow.url(), .time_limit = std::chrono::milliseconds(300)})
          .add_note(psat_note());
  // Released only after add_note() has returned, so the answer cannot arrive within the 300 ms.
  slow.release();
  EXPECT_EQ(late.status, AnkiAddStatus::timed_out) << late.error;
  EXPECT_EQ(anki_status_message(late), std::string(messages::kAnkiTimedOut));
  EXPECT_TRUE(slow.notes().empty());
}

// Something did answer, so each of these is an error and not an unreachable Anki. The second body
// looks like a good list of decks, but a reply without its error key is refused all the same.
TEST(AnkiConnect, AnswersOfAnotherShapeAreErrors) {
  struct Answer {
    const char* name;
    std::string body;
  };
  const Answer answers[] = {
      {"not JSON", "<html>Anki</html>"},
      {"no error key", R"({"result": ["Zorvek"]})"},
      {"an array", R"([1, 2])"},
  };
  for (const Answer& a : answers) {
    test_support::LoopbackServer server;
    // The handler refers to the loop's current answer, which is valid because the server lives
    // only for this round of the loop.
    server.routes().Post("/", [&a](const httplib::Request&, httplib::Response& res) {
      res.set_content(a.body, "application/json");
    });
    server.start();
    const AnkiAddResult result = AnkiConnect({.url = server.base_url()}).add_note(psat_note());
    EXPECT_EQ(result.status, AnkiAddStatus::anki_error) << a.name;
    EXPECT_FALSE(result.error.empty()) << a.name;
  }
}

TEST(AnkiConnect, ARedirectIsNotFollowedWithTheKey) {
  // Declared before the redirecting server, whose handler refers to it, and so destroyed after it.
  FakeAnkiConnect elsewhere;
  test_support::LoopbackServer redirecting;
  redirecting.routes().Post("/", [&elsewhere](const httplib::Request&, httplib::Response& res) {
    // Status 307 asks the client to repeat the POST with its body, so following it would hand the
    // key on to the other address.
    res.status = 307;
    res.set_header("Location", elsewhere.url());
  });
  redirecting.start();
  const AnkiAddResult result =
      AnkiConnect({.url = redirecting.base_url(), .key = "tajné"}).add_note(psat_note());
  EXPECT_EQ(result.status, AnkiAddStatus::anki_error);
  // No action recorded means that no request reached the second server.
  EXPECT_TRUE(elsewhere.actions().empty());
}

TEST(AnkiConnect, OptionsComeFromTheEnvironment) {
  // Cleared first, so that values from the surrounding shell cannot hide the defaults.
  unsetenv("ZORVEK_ANKI_URL");
  unsetenv("ZORVEK_ANKI_KEY");
  AnkiConnectOptions options = anki_connect_options_from_environment();
  EXPECT_EQ(options.url, "http://127.0.0.1:8765");
  EXPECT_EQ(options.key, "");
  setenv("ZORVEK_ANKI_URL", "http://127.0.0.1:9/", 1);
  setenv("ZORVEK_ANKI_KEY", "k", 1);
  options = anki_connect_options_from_environment();
  // The address is taken as written, with its closing slash.
  EXPECT_EQ(options.url, "http://127.0.0.1:9/");
  EXPECT_EQ(options.key, "k");
  // Cleared again so that later tests in the same process do not pick up these values.
  unsetenv("ZORVEK_ANKI_URL");
  unsetenv("ZORVEK_ANKI_KEY");
}

}  // namespace
}  // namespace zorvek::lookup
