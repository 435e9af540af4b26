/*
 * Turns one note into a fixed sequence of JSON requests and folds whatever happens into a single
 * AnkiAddResult. Each add_note call makes an Exchange, whose deadline starts at that moment and is
 * shared by its requests; add then settles the deck, the note type, the duplicate check and the
 * addNote call in that order, because the note names a deck and a type that have to exist first.
 * Failures travel as values: read_answer and transport_failure fill Answer::failure, and add
 * returns the first one it meets. The result becomes display text separately, in
 * anki_status_message.
 */
#include "lookup/anki_connect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "lookup/messages.h"
#include "net/http_client.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Counted in decoded characters, not bytes, so a Japanese text may take several times as many
// bytes.
constexpr std::size_t kMaxErrorChars = 200;
// AnkiConnect's words when addNote meets a duplicate that canAddNotes did not
// see (another program added the word in between).
constexpr std::string_view kDuplicateError = "cannot create note because it is a duplicate";

// One answer of AnkiConnect: its result, or why there is none.
struct Answer {
  // Null whenever failure is set, so callers test failure before they look at it.
  Json result;
  std::optional<AnkiAddResult> failure;
};

// An unset variable and one set to nothing both come back as an empty string.
std::string environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

Json note_json(const AnkiNote& note) {
  return {
      {"deckName", kAnkiDeckName},
      {"modelName", kAnkiModelName},
      {"fields",
       {{kAnkiFieldNames[0], note.czech},
        {kAnkiFieldNames[1], note.table},
        {kAnkiFieldNames[2], note.word},
        {kAnkiFieldNames[3], note.gender}}},
      {"options", {{"allowDuplicate", false}, {"duplicateScope", "deck"}}},
      {"tags", Json::array({kAnkiTag})},
  };
}

Json model_json() {
  Json fields = Json::array();
  for (const std::string_view name : kAnkiFieldNames)
    fields.push_back(name);
  return {
      {"modelName", kAnkiModelName},
      {"inOrderFields", std::move(fields)},
      {"css", kAnkiCardCss},
      {"isCloze", false},
      {"cardTemplates",
       Json::array(
           {{{"Name", kAnkiCardName}, {"Front", kAnkiCardFront}, {"Back", kAnkiCardBack}}})},
  };
}

AnkiAddResult failure(AnkiAddStatus status, std::string error = {}) {
  return {.status = status, .error = std::move(error)};
}

// Refused and no_network both mean that nobody took the request, so they share one status. Kinds
// without a case of their own, such as tls or http_status, become anki_error and keep the
// exception's text for the learner.
AnkiAddResult transport_failure(const net::HttpError& error) {
  switch (error.kind()) {
    case net::FailureKind::connection_refused:
    case net::FailureKind::no_network:
      return failure(AnkiAddStatus::unreachable, error.what());
    case net::FailureKind::timed_out:
    case net::FailureKind::cancelled:
      return failure(AnkiAddStatus::timed_out, error.what());
    default:
      return failure(AnkiAddStatus::anki_error, error.what());
  }
}

// Reads {"result": ..., "error": ...}; an error that is not null, or an
// answer of another shape, is a failure.
Answer read_answer(const std::string& body) {
  // With exceptions turned off, a malformed body comes back as a discarded value and is handled
  // together with a wrong shape. Both keys must be present: {"result": null, "error": null} is
  // accepted as a success with a null result, while {"result": null} alone is refused.
  Json answer = Json::parse(body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object() || !answer.contains("result") ||
      !answer.contains("error")) {
    return {{}, failure(AnkiAddStatus::anki_error, "AnkiConnect の応答を読めません")};
  }
  const Json& error = answer["error"];
  if (!error.is_null()) {
    // An error that is a number or an object is kept as its JSON text instead of being lost.
    std::string text = error.is_string()
                           ? error.get<std::string>()
                           : error.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The comparison is exact and has to come before the text is moved into the failure below.
    const AnkiAddStatus status =
        text == kDuplicateError ? AnkiAddStatus::duplicate : AnkiAddStatus::anki_error;
    return {{}, failure(status, std::move(text))};
  }
  return {std::move(answer["result"]), std::nullopt};
}

// One exchange with AnkiConnect, within what is left of the time limit.
class Exchange {
 public:
  // Keeps references to both arguments, so they must outlive the Exchange. The steady clock keeps
  // the deadline unaffected by changes to the system time.
  Exchange(const AnkiConnectOptions& options, const net::CancelToken& cancel)
      : options_(options), cancel_(cancel), deadline_(Clock::now() + options.time_limit) {}

  Answer call(std::string_view action, Json params) const {
    Json request = {{"action", action}, {"version", kAnkiConnectVersion}};
    // Actions without parameters pass null, and their request then has no "params" key at all.
    if (!params.is_null()) request["params"] = std::move(params);
    if (!options_.key.empty()) request["key"] = options_.key;
    // Worked out afresh for each request: with a limit of 5000 ms and 1200 ms already spent, the
    // next request gets 3800 ms. The cast drops fractions, so less than one millisecond left
    // counts as zero and ends the exchange without sending.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return {{}, failure(AnkiAddStatus::timed_out)};
    net::HttpClientOptions http;
    http.connect_timeout = left;
    http.idle_timeout = left;
    http.total_timeout = left;
    // AnkiConnect never redirects; following one could carry the note and
    // the API key to another address.
    http.max_redirects = 0;
    try {
      // Page text with broken UTF-8 does not stop the request: the replace handler writes U+FFFD
      // where dump would otherwise throw.
      const net::HttpResponse response = net::HttpClient(http).post(
          options_.url,
          {"application/json", request.dump(-1, ' ', false, Json::error_handler_t::replace)},
          cancel_);
      return read_answer(response.body);
    } catch (const net::HttpError& error) {
      return {{}, transport_failure(error)};
    }
  }

 private:
  const AnkiConnectOptions& options_;
  const net::CancelToken& cancel_;
  Clock::time_point deadline_;
};

// A list that is not an array counts as not holding the name, which makes add go on to the create
// request. Items that are not strings are passed over.
bool holds_string(const Json& list, std::string_view wanted) {
  return list.is_array() && std::any_of(list.begin(), list.end(), [wanted](const Json& item) {
           return item.is_string() && item.get_ref<const std::string&>() == wanted;
         });
}

// The steps of one addition, each ending the addition when it fails.
AnkiAddResult add(const Exchange& anki, const AnkiNote& note) {
  // Carries the created flags through to the added and duplicate results. A failing step returns
  // its own result instead, with both flags false. Calling again after a failure is possible,
  // since a deck or type made earlier is then found in the list and not created again.
  AnkiAddResult done{.status = AnkiAddStatus::added};
  Answer decks = anki.call("deckNames", nullptr);
  if (decks.failure) return *decks.failure;
  if (!holds_string(decks.result, kAnkiDeckName)) {
    if (Answer made = anki.call("createDeck", {{"deck", kAnkiDeckName}}); made.failure)
      return *made.failure;
    done.deck_created = true;
  }
  Answer models = anki.call("modelNames", nullptr);
  if (models.failure) return *models.failure;
  if (!holds_string(models.result, kAnkiModelName)) {
    if (Answer made = anki.call("createModel", model_json()); made.failure) return *made.failure;
    done.model_created = true;
  }
  // Built once, so that the duplicate check and the addition see the same note.
  const Json note_params = note_json(note);
  Answer can_add = anki.call("canAddNotes", {{"notes", Json::array({note_params})}});
  if (can_add.failure) return *can_add.failure;
  // One note was asked about, so exactly one boolean must come back; checking the shape first
  // keeps the index and get<bool> from failing.
  if (!can_add.result.is_array() || can_add.result.size() != 1 || !can_add.result[0].is_boolean())
    return failure(AnkiAddStatus::anki_error, "AnkiConnect の応答を読めません");
  if (!can_add.result[0].get<bool>()) {
    done.status = AnkiAddStatus::duplicate;
    return done;
  }
  if (Answer added = anki.call("addNote", {{"note", note_params}}); added.failure)
    return *added.failure;
  return done;
}

}  // namespace

AnkiConnectOptions anki_connect_options_from_environment() {
  AnkiConnectOptions options;
  // An empty value leaves the default address in place. The key needs no such test, as its default
  // is empty already.
  if (std::string url = environment_value("ZORVEK_ANKI_URL"); !url.empty())
    options.url = std::move(url);
  options.key = environment_value("ZORVEK_ANKI_KEY");
  return options;
}

std::string displayable_error_text(std::string_view text) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Decoding moves pos on, which is why the loop has no step of its own. The limit is tested
    // only once a further character has been read, so exactly 200 characters pass uncut, while 201
    // give the first 200 and the ellipsis.
    char32_t c = unicode::decode_utf8(text, pos);
    if (count == kMaxErrorChars) {
      out += "…";
      break;
    }
    // Each replacement is one character for one, so the count stays true.
    if (unicode::is_control(c) || c == 0x2028 || c == 0x2029) c = U' ';
    // What reorders or hides text, as the terminal output sees it.
    if (unicode::is_default_ignorable(c)) c = unicode::kReplacementCharacter;
    unicode::append_utf8(out, c);
    ++count;
  }
  return out;
}

std::string anki_status_message(const AnkiAddResult& result) {
  switch (result.status) {
    case AnkiAddStatus::added:
      return std::string(messages::kAnkiAdded);
    case AnkiAddStatus::duplicate:
      return std::string(messages::kAnkiDuplicate);
    case AnkiAddStatus::unreachable:
      return std::string(messages::kAnkiUnreachable);
    case AnkiAddStatus::timed_out:
      return std::string(messages::kAnkiTimedOut);
    // The only status whose error text is shown; an unreachable or timed_out result may carry one
    // too, but its fixed message is used.
    case AnkiAddStatus::anki_error:
      break;
  }
  return std::string(messages::kAnkiErrorPrefix) + displayable_error_text(result.error);
}

AnkiConnect::AnkiConnect(AnkiConnectOptions options) : options_(std::move(options)) {}

AnkiAddResult AnkiConnect::add_note(const AnkiNote& note, const net::CancelToken& cancel) const {
  try {
    return add(Exchange(options_, cancel), note);
  } catch (const std::exception& error) {
    // JSON that could not be built, memory: reported, not thrown.
    return failure(AnkiAddStatus::anki_error, error.what());
  }
}

}  // namespace zorvek::lookup
