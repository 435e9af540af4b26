// The word and choice lookups end to end against a loopback handbook.
#include "lookup/lookup_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "lookup/failure_sentence.h"
#include "support/cancel_timing.h"
#include "support/loopback_server.h"

namespace zorvek::lookup {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zorvek::test_support::LoopbackServer;

// A declension table, accepted by the analysis.
constexpr auto kTable =
    "<table><tr><th>pád</th><th>jednotné číslo</th><th>množné číslo</th></tr>"
    "<tr><td>1. pád</td><td>žena</td><td>ženy</td></tr>"
    "<tr><td>2. pád</td><td>ženy</td><td>žen</td></tr></table>";
// With this paragraph ahead of a table the outcome's base form reads "že-na", the part after the
// label. Without it a choice lookup falls back to the chosen entry's own text, which
// OutcomeFollowsThePage checks with "žena²".
constexpr auto kHyphenation = "<p class=\"polozky\">dělení: že-na</p>";
constexpr auto kLinks =
    "<div id=\"dalsiz\"><a href=\"?id=10&amp;dotaz=zena\">žena</a>"
    "<a href=\"?id=11&amp;dotaz=zena\">Žena</a></div>";

// The meta element names UTF-8 whatever bytes are served later. The charset test depends on this,
// since it re-encodes such a page and expects the Content-Type header to win over the element.
std::string page(std::string_view body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + std::string(body) +
         "</body></html>";
}

// A loopback handbook: answers every request from a table of pages keyed by
// the raw query string, and records the raw request targets it received.
class Handbook {
 public:
  // The order of the fields matters: the cases below fill it by position, as in {200,
  // page(kTable)}, and leave the content type at its default unless the charset is what they test.
  struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "text/html; charset=utf-8";
  };

  // A single catch-all route answers everything, so an unexpected request is recorded as well and
  // shows up in targets(). The handler captures `this`, so the object has to stay where it was
  // built for as long as the server runs.
  Handbook() {
    server_.routes().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
      // find() gives npos for a target without "?", and substr() throws for a position past the
      // end. Taking the smaller of npos and the size gives an empty query instead. "/?slovo=pes"
      // becomes "?slovo=pes", the form serve() uses for its keys.
      const auto query = req.target.substr(std::min(req.target.find('?'), req.target.size()));
      const auto found = replies_.find(query);
      const Reply reply = found != replies_.end() ? found->second : fallback_;
      res.status = reply.status;
      res.set_content(reply.body, reply.content_type);
    });
    // The route is registered before the server starts, so there is no moment at which a request
    // could find no handler.
    server_.start();
  }

  // `query` is the raw query with its "?", e.g. "?slovo=%C5%BEena".
  void serve(const std::string& query, Reply reply) {
    // The key is matched as raw text, so the percent encoding and the order of the parameters have
    // to be exactly what the service sends. Serving the same query again replaces the earlier
    // reply.
    std::lock_guard lock(mutex_);
    replies_[query] = std::move(reply);
  }
  void serve_otherwise(Reply reply) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(reply);
  }
  // Returns a copy made under the lock, so a test can compare it while the server is still able to
  // append.
  std::vector<std::string> targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }

  // Each call makes a fresh service with no remembered word and no suggester. It sends its
  // requests to the server owned by this object, so use it only while the handbook lives. The
  // short timeouts turn a stuck request into a failure within seconds instead of hanging the run.
  LookupService service() const {
    net::HttpClientOptions options;
    options.connect_timeout = 2s;
    options.idle_timeout = 2s;
    return LookupService(server_.base_url(), options);
  }

 private:
  LoopbackServer server_;
  // Guards the replies, the fallback and the recorded targets, because the handler runs on the
  // server's side while the test's own thread sets and reads them.
  std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  // A query nobody has set up gets an error status, so a wrongly built request ends in a failure
  // outcome and cannot pass for an empty page.
  Reply fallback_{404, "no such page"};
  std::vector<std::string> targets_;
};

TEST(WordLookup, SendsTheTrimmedWordPercentEncoded) {
  struct Case {
    std::string field_text;
    std::string target;
  };
  // Trimming takes the ideographic space (U+3000) and the no-break space (U+00A0) off the ends
  // too, while the two spaces inside "dobrý  den" survive as %20%20. "+", "&" and "=" are escaped
  // because bare ones would change the query: "a+b&c=d" would otherwise bring in a second
  // parameter c.
  const Case cases[] = {
      {"  žena \n", "/?slovo=%C5%BEena"},
      {"čí", "/?slovo=%C4%8D%C3%AD"},
      {"\u3000dobrý  den\u00A0", "/?slovo=dobr%C3%BD%20%20den"},
      {"a+b&c=d", "/?slovo=a%2Bb%26c%3Dd"},
  };
  Handbook handbook;
  handbook.serve_otherwise({200, page(kTable)});
  LookupService service = handbook.service();
  for (const auto& c : cases)
    service.word_lookup(c.field_text);

  std::vector<std::string> expected;
  for (const auto& c : cases)
    expected.push_back(c.target);
  // Comparing the whole list also catches a request sent twice, left out or out of order, which a
  // check for each word alone could miss.
  EXPECT_EQ(handbook.targets(), expected);
}

TEST(ChoiceLookup, SendsIdAndDotaz) {
  Handbook handbook;
  handbook.serve_otherwise({200, page(kTable)});
  LookupService service = handbook.service();
  // The fields are the entry's text, its id and its dotaz. The text "pes" of the second choice
  // does not appear in its request, and an empty dotaz is still sent as "dotaz=" instead of being
  // dropped.
  service.choice_lookup({"žena", "10", "žena"});
  service.choice_lookup({"pes", "2 b", ""});

  EXPECT_THAT(handbook.targets(),
              ElementsAre("/?id=10&dotaz=%C5%BEena&ascii=0", "/?id=2%20b&dotaz=&ascii=0"));
}

TEST(WordLookup, EmptyInputSendsNothingAndKeepsTheWord) {
  Handbook handbook;
  handbook.serve_otherwise({200, page(kTable)});
  LookupService service = handbook.service();
  // A real lookup comes first, so that there is a remembered word and a request count for the
  // blank inputs to leave untouched.
  service.word_lookup("žena");
  ASSERT_EQ(handbook.targets().size(), 1u);

  for (const char* blank : {"", "   ", "\t\n\u3000\u00A0"}) {
    EXPECT_TRUE(std::holds_alternative<InputErrorOutcome>(service.word_lookup(blank)));
  }
  EXPECT_EQ(handbook.targets().size(), 1u);
  EXPECT_EQ(service.original_query_word(), "žena");
}

// The kind of outcome, for table-driven checks.
std::string kind_of(const LookupOutcome& outcome) {
  // The names are indexed by the variant's index(), so they have to stand in the order of
  // LookupOutcome's alternatives. A new alternative put in the middle would shift every name after
  // it.
  static constexpr const char* kNames[] = {"table", "choices", "not_found", "failure",
                                           "input_error"};
  return kNames[outcome.index()];
}

TEST(WordLookup, OutcomeFollowsThePage) {
  struct Case {
    const char* name;
    Handbook::Reply reply;
    std::string kind;
  };
  // The cases fix the precedence. The status comes first, so a 404 fails even with a good table in
  // its body. Then a table beats links, and links beat nothing. Tables inside the "dalsiz" block
  // do not count as the word's own, so that page yields choices. An empty body with status 200 is
  // a word not found, not a fault.
  const Case cases[] = {
      {"table", {200, page(kTable)}, "table"},
      {"table beats links", {200, page(std::string(kLinks) + kTable)}, "table"},
      {"links without a table", {200, page(kLinks)}, "choices"},
      {"tables only inside dalsiz",
       {200, page(std::string("<div id=\"dalsiz\">") + kTable +
                  "<a href=\"?id=10&amp;dotaz=zena\">žena</a></div>")},
       "choices"},
      {"neither", {200, page("<p>Nic.</p>")}, "not_found"},
      {"empty body", {200, ""}, "not_found"},
      {"404 with a table", {404, page(kTable)}, "failure"},
      {"500", {500, page("")}, "failure"},
  };
  for (const auto& c : cases) {
    Handbook handbook;
    handbook.serve_otherwise(c.reply);
    LookupService service = handbook.service();
    EXPECT_EQ(kind_of(service.word_lookup("žena")), c.kind) << c.name;
  }
}

TEST(WordLookup, TableOutcomeCarriesRowsWordAndBaseForm) {
  Handbook handbook;
  // The reply is bound to the trimmed, encoded word only. If the spaces typed around it were sent,
  // the fallback's 404 would answer and no table would come out.
  handbook.serve("?slovo=%C5%BEena", {200, page(std::string(kHyphenation) + kTable)});
  LookupService service = handbook.service();

  const auto outcome = service.word_lookup(" žena ");
  const auto* table = std::get_if<TableOutcome>(&outcome);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->query_word, "žena");
  EXPECT_EQ(table->base_form, "že-na");
  // The heading row is counted and kept, so three rows are one heading and two cases, and rows[1]
  // is the first case.
  ASSERT_EQ(table->rows.size(), 3u);
  EXPECT_THAT(table->rows[1], ElementsAre("1. pád", "žena", "ženy"));
}

TEST(WordLookup, ChoicesCarryTheLinksInPageOrder) {
  Handbook handbook;
  handbook.serve_otherwise({200, page(kLinks)});
  LookupService service = handbook.service();

  const auto outcome = service.word_lookup("zena");
  const auto* choices = std::get_if<ChoicesOutcome>(&outcome);
  ASSERT_NE(choices, nullptr);
  // Id and dotaz come out of each link's href with the entity decoded: "?id=10&amp;dotaz=zena"
  // gives "10" and "zena". The two entries differ only in the capital letter and the id, and both
  // have to be kept.
  EXPECT_THAT(choices->items,
              ElementsAre(analysis::HomonymItem{"žena", "10", "zena"}, analysis::HomonymItem{"Žena", "11", "zena"}));
}

// The suggestions an outcome carries; none for a table or a failure.
std::vector<std::string> suggestions_of(const LookupOutcome& outcome) {
  if (const auto* choices = std::get_if<ChoicesOutcome>(&outcome)) return choices->suggestions;
  if (const auto* not_found = std::get_if<NotFoundOutcome>(&outcome)) return not_found->suggestions;
  return {};
}

TEST(WordLookup, WithoutATableOffersTheDictionaryWordsMeant) {
  struct Case {
    const char* name;
    Handbook::Reply reply;
    std::string typed;
    std::vector<std::string> suggestions;
  };
  // Only outcomes without a table carry suggestions, and the word is trimmed before it is looked
  // up: " zena " still finds "žena". A word typed with diacritics of its own, such as "zeňa", gets
  // none, nor does a failed request.
  const Case cases[] = {
      {"not found", {200, page("<p>Nic.</p>")}, " zena ", {"žena"}},
      {"choices", {200, page(kLinks)}, "zena", {"žena"}},
      {"typed with diacritics", {200, page("<p>Nic.</p>")}, "zeňa", {}},
      {"table", {200, page(kTable)}, "zena", {}},
      {"failure", {500, page("")}, "zena", {}},
  };
  // Loaded once and shared by the service of every case; it can be shared because it is held as
  // const.
  const auto suggester = std::make_shared<const spelling::DiacriticSuggester>(
      std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff");
  for (const auto& c : cases) {
    Handbook handbook;
    handbook.serve_otherwise(c.reply);
    LookupService service = handbook.service();
    service.set_suggester(suggester);
    EXPECT_EQ(suggestions_of(service.word_lookup(c.typed)), c.suggestions) << c.name;
  }
}

TEST(LookupService, SuggestsNothingWithoutASuggesterNorAfterAChoice) {
  Handbook handbook;
  handbook.serve_otherwise({200, page("<p>Nic.</p>")});
  LookupService service = handbook.service();
  EXPECT_EQ(kind_of(service.word_lookup("zena")), "not_found");
  EXPECT_THAT(suggestions_of(service.word_lookup("zena")), ::testing::IsEmpty());

  // The same word now has a suggester that would offer "žena" after a word lookup, so the empty
  // list below can only come from the lookup having been a choice.
  service.set_suggester(std::make_shared<const spelling::DiacriticSuggester>(
      std::string(ZORVEK_TEST_DATA) + "/spelling/tiny_cs.aff"));
  const auto outcome = service.choice_lookup({"zena", "10", "zena"});
  EXPECT_EQ(kind_of(outcome), "not_found");
  EXPECT_THAT(suggestions_of(outcome), ::testing::IsEmpty());
}

// `utf8` in the character set `charset`, for serving pages in it.
std::string encoded_in(const std::string& utf8, const char* charset) {
  // The buffer is larger than the result can need: a character in these single-byte sets takes one
  // byte, never more than it took in UTF-8. The converter returns the real length, and the string
  // is cut to it below.
  std::string out(utf8.size() * 4 + 16, '\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      ucnv_convert(charset, "UTF-8", out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                   static_cast<int32_t>(utf8.size()), &error);
  // An EXPECT, because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns a string. U_FAILURE lets ICU's warnings pass and reports errors only.
  EXPECT_FALSE(U_FAILURE(error)) << charset;
  out.resize(length);
  return out;
}

TEST(WordLookup, DecodesThePageWithTheCharsetOfItsContentType) {
  // The page claims UTF-8 in a meta element, which is not consulted.
  const std::string utf8_page = page(std::string(kHyphenation) + kTable);
  // The two sets place "ž" at different bytes, 0x9E in windows-1250 and 0xBE in iso-8859-2, so a
  // decoder that took one set for the other would not get "žena" back.
  for (const char* charset : {"windows-1250", "iso-8859-2"}) {
    const std::string body = encoded_in(utf8_page, charset);
    // Guards the test itself: were the body still UTF-8, the lookup could succeed without looking
    // at the header at all.
    ASSERT_EQ(body.find("\xC5\xBE"), std::string::npos) << "no UTF-8 ž left";
    Handbook handbook;
    handbook.serve_otherwise({200, body, std::string("text/html; charset=") + charset});
    LookupService service = handbook.service();
    const auto outcome = service.word_lookup("žena");
    const auto* table = std::get_if<TableOutcome>(&outcome);
    ASSERT_NE(table, nullptr) << charset;
    EXPECT_THAT(table->rows[1], ElementsAre("1. pád", "žena", "ženy")) << charset;
    EXPECT_EQ(table->base_form, "že-na") << charset;
  }
}

TEST(WordLookup, FailureDescribesTheFaultAndStillSetsTheWord) {
  Handbook handbook;
  handbook.serve_otherwise({404, "gone"});
  LookupService service = handbook.service();

  const auto outcome = service.word_lookup(" pes ");
  const auto* failure = std::get_if<FailureOutcome>(&outcome);
  ASSERT_NE(failure, nullptr);
  // The description is fixed text, while the kind and the status travel beside it as values, which
  // is what failure_sentence() builds the reader's sentence from.
  EXPECT_EQ(failure->description, "HTTP error 404");
  EXPECT_EQ(failure->kind, net::FailureKind::http_status);
  EXPECT_EQ(failure->http_status, 404);
  EXPECT_EQ(service.original_query_word(), "pes");
}

TEST(FailureSentence, OneJapaneseSentenceForEachKindAReaderCanActOn) {
  struct Case {
    net::FailureKind kind;
    long status;
    const char* sentence;
  };
  // The status goes into the sentence as a number, so 404 and 503 differ only there. The kind
  // "other" yields an empty string, so a caller has to be ready for no sentence.
  const Case cases[] = {
      {net::FailureKind::no_network, 0,
       "ネットワークに接続されていないか、サーバー名を解決できませんでした。"},
      {net::FailureKind::http_status, 404, "サーバーがエラー（HTTP 404）を返しました。"},
      {net::FailureKind::http_status, 503, "サーバーがエラー（HTTP 503）を返しました。"},
      {net::FailureKind::broken_response, 0,
       "サーバーからの応答が壊れているか、途中で途切れていました。"},
      {net::FailureKind::other, 0, ""},
  };
  for (const Case& c : cases) {
    // The description "any" stands in no expected sentence: the text depends on the kind and the
    // status alone.
    EXPECT_EQ(failure_sentence({"any", c.kind, c.status}), c.sentence)
        << static_cast<int>(c.kind);
  }
  // For these kinds only the closing full stop is checked, which proves that a sentence exists and
  // leaves its wording free to change.
  for (const net::FailureKind kind :
       {net::FailureKind::connection_refused, net::FailureKind::timed_out, net::FailureKind::tls,
        net::FailureKind::too_many_redirects, net::FailureKind::insecure_redirect,
        net::FailureKind::invalid_redirect, net::FailureKind::response_too_large}) {
    EXPECT_THAT(failure_sentence({"any", kind, 0}), ::testing::EndsWith("。"))
        << static_cast<int>(kind);
  }
}

TEST(LookupService, ACancelledLookupIsAFailureOfItsOwnAndStillSetsTheWord) {
  Handbook handbook;
  // The page would give a table if it were fetched and read, so a failure here can come only from
  // the token, which is cancelled before the call.
  handbook.serve_otherwise({200, page(std::string(kHyphenation) + kTable)});
  LookupService service = handbook.service();
  const net::CancelToken cancelled;
  cancelled.cancel();

  const auto word = service.word_lookup(" pes ", cancelled);
  const auto* failure = std::get_if<FailureOutcome>(&word);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->description, net::kCancelledDescription);
  EXPECT_EQ(failure->kind, net::FailureKind::cancelled);
  // The trimmed word is remembered although the lookup never got a result, just as after an HTTP
  // error.
  EXPECT_EQ(service.original_query_word(), "pes");

  const auto choice = service.choice_lookup({"žena", "10", "zena"}, cancelled);
  failure = std::get_if<FailureOutcome>(&choice);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->description, net::kCancelledDescription);
  EXPECT_EQ(failure->kind, net::FailureKind::cancelled);
}

// A big page costs the lookup a second or so of parsing and analysis after
// its transfer; cancelling stops that work too, not only the transfer,
// whichever step the page keeps busy.
TEST(LookupService, CancellingDuringTheWorkOnABigPageEndsItSoon) {
  // Appends whole units until the size is reached, so the result may run over by less than one
  // unit, which the reserve allows for. A 7-byte unit with 10 bytes asked for gives 14, within the
  // 17 reserved.
  const auto repeated = [](std::string_view unit, std::size_t bytes) {
    std::string body;
    body.reserve(bytes + unit.size());
    while (body.size() < bytes)
      body += unit;
    return body;
  };
  struct Case {
    const char* name;
    std::string body;
    std::chrono::milliseconds cpu_before_cancel;
  };
  // A cell's passes between two looks at the flag (into code points, the
  // spaces evened out) run ten times slower unoptimised and sanitized: the
  // cell is smaller there, so that each still fits the bound.
#ifdef ZORVEK_TEST_SLOW_BUILD
  const std::size_t cell_bytes = std::size_t{2} << 20;
#else
  // The term "6.pád " takes 7 bytes in UTF-8, so 6 MiB hold about 899,000 terms in one cell, and
  // the 2 MiB of the slow build about 300,000.
  const std::size_t cell_bytes = std::size_t{6} << 20;
#endif
  // The first body closes none of its elements, so each repetition opens another table inside the
  // last cell. The other two share one body and differ only in when the cancel comes.
  const Case cases[] = {
      {"parse and analysis",
       repeated("<table><tr><td>1. pád<td>2. pád<a href=\"?id=1\">x", std::size_t{15} << 20),
       150ms},
      // One cell of grammar terms, each glossed in the shown table: the
      // cancel comes at the points where the work moves from the page to
      // the cell and where the glossing is well under way.
      {"glossing, early",
       "<table><tr><td></td><td>jednotné číslo</td></tr><tr><td>1. pád</td><td>" +
           repeated("6.pád ", cell_bytes) + "</td></tr><tr><td>2. pád</td></tr></table>",
       150ms},
      {"glossing, late",
       "<table><tr><td></td><td>jednotné číslo</td></tr><tr><td>1. pád</td><td>" +
           repeated("6.pád ", cell_bytes) + "</td></tr><tr><td>2. pád</td></tr></table>",
       300ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handbook handbook;
    handbook.serve_otherwise({200, c.body});
    LookupService service = handbook.service();
    const net::CancelToken cancel;
    LookupOutcome outcome;
    // The outcome is declared outside the callback so that it can be read once the timed work has
    // returned.
    const test_support::CancelTiming timing = test_support::cancel_after(
        c.cpu_before_cancel, [&] { outcome = service.word_lookup("pes", cancel); },
        [&] { cancel.cancel(); });
    // If the lookup ended before the cancel, the page was too small for the delay and the bound
    // below would prove nothing, so the test stops here.
    ASSERT_FALSE(timing.finished_before_cancel);
    EXPECT_LT(timing.cpu_after_cancel, test_support::kCpuAfterCancelBound);
    const auto* failure = std::get_if<FailureOutcome>(&outcome);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind, net::FailureKind::cancelled);
    EXPECT_EQ(failure->description, net::kCancelledDescription);
  }
}

TEST(ChoiceLookup, UsesTheWordOfTheLastWordLookupEvenAFailedOne) {
  Handbook handbook;
  handbook.serve("?slovo=pes", {500, "down"});
  handbook.serve("?id=10&dotaz=zena&ascii=0", {200, page(std::string(kHyphenation) + kTable)});
  LookupService service = handbook.service();
  service.word_lookup("pes");

  const auto outcome = service.choice_lookup({"žena", "10", "zena"});
  const auto* table = std::get_if<TableOutcome>(&outcome);
  ASSERT_NE(table, nullptr);
  // The table is headed by what the user typed last, not by the entry's text "žena" or its dotaz
  // "zena", even though the lookup of "pes" itself ended in a 500.
  EXPECT_EQ(table->query_word, "pes");
  EXPECT_EQ(table->base_form, "že-na");
  EXPECT_EQ(service.original_query_word(), "pes");
}

TEST(ChoiceLookup, OutcomeFollowsThePage) {
  struct Case {
    const char* name;
    Handbook::Reply reply;
    std::string kind;
    std::string base_form;
  };
  // Unlike a word lookup, a choice never leads to further choices: a page with links and no table
  // counts as not found. The base form is the hyphenated word where the page has one, else the
  // entry's text just as given, with its "²".
  const Case cases[] = {
      {"no hyphenation: the entry's text", {200, page(kTable)}, "table", "žena²"},
      {"hyphenation", {200, page(std::string(kHyphenation) + kTable)}, "table", "že-na"},
      {"links but no table", {200, page(kLinks)}, "not_found", ""},
      {"empty body", {200, ""}, "not_found", ""},
      {"error status", {503, page(kTable)}, "failure", ""},
  };
  for (const auto& c : cases) {
    Handbook handbook;
    handbook.serve_otherwise(c.reply);
    LookupService service = handbook.service();
    const auto outcome = service.choice_lookup({"žena²", "10", "zena"});
    EXPECT_EQ(kind_of(outcome), c.kind) << c.name;
    if (const auto* table = std::get_if<TableOutcome>(&outcome)) {
      EXPECT_EQ(table->base_form, c.base_form) << c.name;
    }
  }
}

TEST(LookupService, HttpsWithAnUntrustedCertificateFails) {
  LoopbackServer server(LoopbackServer::Scheme::https);
  server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
    // The route serves a good table, so a client that accepted the certificate would end in a
    // table outcome and the test would notice.
    res.set_content(page(kTable), "text/html");
  });
  server.start();
  LookupService service(server.base_url(), {});

  const auto outcome = service.word_lookup("žena");
  ASSERT_TRUE(std::holds_alternative<FailureOutcome>(outcome));
  EXPECT_THAT(std::get<FailureOutcome>(outcome).description, HasSubstr("certificate"));
  EXPECT_EQ(std::get<FailureOutcome>(outcome).kind, net::FailureKind::tls);
}

}  // namespace
}  // namespace zorvek::lookup
