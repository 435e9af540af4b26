// A stand-in for Anki with AnkiConnect on 127.0.0.1: it keeps decks, note
// types and notes in memory, answers the actions zorvek uses as AnkiConnect
// does, and checks every request against AnkiConnect's documented shape
// (version 6). What does not match is noted in shape_problems().
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/loopback_server.h"

namespace zorvek::test_support {

// How the stand-in behaves.
struct FakeAnkiBehaviour {
  // When set, a request without this "key" gets AnkiConnect's refusal.
  std::string required_key = {};
  // An action whose answer is an error with `error_text`.
  std::string failing_action = {};
  // Needs to be non-empty to count as an error: answer() takes an empty text for success and would
  // send a null result with a null error.
  std::string error_text = {};
  // Every request waits, sending nothing, until release() (at most 10 s).
  bool stall = false;
};

// Requests arrive on the server's threads while a test reads from its own, so answer() holds
// mutex_ as it works and the accessors return copies taken under the same mutex. A mismatch in
// shape is noted and the request mostly goes on, so one request can leave several problems.
class FakeAnkiConnect {
 public:
  using Json = nlohmann::json;

  using Behaviour = FakeAnkiBehaviour;

  // AnkiConnect's answer to a missing or wrong key.
  static constexpr const char* kKeyRefusal = "valid api key must be provided";

  // The route is registered before start(), as LoopbackServer asks. From then on requests can
  // arrive, which is possible here because the other members were built before server_.
  explicit FakeAnkiConnect(Behaviour behaviour = {}) : behaviour_(std::move(behaviour)) {
    server_.routes().Post(
        "/", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
    server_.start();
  }
  // Wakes stalled handlers first; otherwise stopping server_ would wait for them until their 10 s
  // run out.
  ~FakeAnkiConnect() { release(); }
  FakeAnkiConnect(const FakeAnkiConnect&) = delete;
  FakeAnkiConnect& operator=(const FakeAnkiConnect&) = delete;

  // "http://127.0.0.1:PORT/".
  std::string url() const { return server_.base_url(); }

  void release() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex so that a handler between testing the flag and going to sleep cannot
      // miss the wake-up. It is not reset, so later requests do not stall either.
      released_ = true;
    }
    release_.notify_all();
  }

  // The actions asked for, in order.
  std::vector<std::string> actions() const {
    std::lock_guard lock(mutex_);
    return actions_;
  }
  std::vector<std::string> shape_problems() const {
    std::lock_guard lock(mutex_);
    return problems_;
  }
  std::vector<Json> notes() const {
    std::lock_guard lock(mutex_);
    return notes_;
  }
  std::set<std::string> decks() const {
    std::lock_guard lock(mutex_);
    return decks_;
  }
  // Each note type's definition as createModel gave it.
  std::map<std::string, Json> models() const {
    std::lock_guard lock(mutex_);
    return models_;
  }
  // The "key" of every request, in order ("" when none was sent).
  std::vector<std::string> keys() const {
    std::lock_guard lock(mutex_);
    return keys_;
  }

 private:
  // The caller must already hold mutex_, as answer() does; locking it here again would deadlock.
  void problem(const std::string& what) { problems_.push_back(what); }

  // A note as canAddNotes and addNote take it.
  void check_note(const std::string& action, const Json& note) {
    if (!note.is_object()) return problem(action + ": note is not an object");
    for (const char* key : {"deckName", "modelName"}) {
      // contains() comes first because [] on a const Json must not be given a missing key.
      if (!note.contains(key) || !note[key].is_string())
        problem(action + ": note has no string " + key);
    }
    if (!note.contains("fields") || !note["fields"].is_object()) {
      problem(action + ": note has no fields object");
    } else {
      for (const auto& [name, value] : note["fields"].items()) {
        if (!value.is_string()) problem(action + ": field " + name + " is not a string");
      }
      // Field names are compared only when createModel has stored the note type; addNote reports
      // an unknown type itself.
      const auto model = models_.find(note.value("modelName", ""));
      if (model != models_.end()) {
        const Json& fields = model->second["inOrderFields"];
        for (const auto& [name, value] : note["fields"].items()) {
          if (std::find(fields.begin(), fields.end(), name) == fields.end())
            problem(action + ": field " + name + " is not in the note type");
        }
      }
    }
    // A missing allowDuplicate reads as true, so the sender has to state false explicitly.
    if (!note.contains("options") || note["options"].value("allowDuplicate", true) != false)
      problem(action + ": allowDuplicate is not false");
    if (!note.contains("tags") || !note["tags"].is_array()) problem(action + ": no tags array");
  }

  void check_model(const Json& params) {
    if (!params.value("modelName", Json()).is_string()) problem("createModel: no modelName");
    // A missing list becomes null, which is reported once and then loops zero times.
    const Json fields = params.value("inOrderFields", Json());
    if (!fields.is_array() || fields.empty()) problem("createModel: no inOrderFields");
    for (const Json& field : fields) {
      if (!field.is_string()) problem("createModel: a field name is not a string");
    }
    const Json templates = params.value("cardTemplates", Json());
    if (!templates.is_array() || templates.empty()) return problem("createModel: no cardTemplates");
    for (const Json& card : templates) {
      if (!card.value("Front", Json()).is_string() || !card.value("Back", Json()).is_string())
        problem("createModel: a card without Front and Back");
    }
    // css and isCloze may be left out; only a wrong type is a problem.
    if (params.contains("css") && !params["css"].is_string()) problem("createModel: css");
    if (params.contains("isCloze") && !params["isCloze"].is_boolean())
      problem("createModel: isCloze");
  }

  // The first field tells duplicates apart within a deck, as in Anki.
  bool is_duplicate(const Json& note) const {
    // Json keeps object keys sorted, so begin() is the field whose name sorts first, not the first
    // of inOrderFields: among Word, Table and Czech it is Czech. The note must have at least one
    // field.
    const std::string first = note["fields"].begin()->get<std::string>();
    for (const Json& kept : notes_) {
      if (kept["deckName"] == note["deckName"] && kept["modelName"] == note["modelName"] &&
          kept["fields"].begin()->get<std::string>() == first)
        return true;
    }
    return false;
  }

  // The result of `action`, or an error text.
  Json act(const std::string& action, const Json& params, std::string& error) {
    if (action == "deckNames") return Json(decks_);
    if (action == "createDeck") {
      if (!params.value("deck", Json()).is_string()) problem("createDeck: no deck name");
      // A set, so creating a deck that exists changes nothing and still succeeds.
      decks_.insert(params.value("deck", ""));
      return 1;
    }
    if (action == "modelNames") {
      Json names = Json::array();
      for (const auto& [name, model] : models_)
        names.push_back(name);
      return names;
    }
    if (action == "createModel") {
      check_model(params);
      // A second createModel with the same name replaces the definition.
      models_[params.value("modelName", "")] = params;
      return Json::object();
    }
    if (action == "canAddNotes") {
      const Json notes = params.value("notes", Json());
      if (!notes.is_array()) problem("canAddNotes: no notes array");
      Json answers = Json::array();
      for (const Json& note : notes) {
        check_note(action, note);
        // One boolean per note, in request order. The fields test must precede is_duplicate(),
        // which reads them. Nothing is stored here, so two equal new notes in one request both get
        // true.
        answers.push_back(note.is_object() && note.contains("fields") && !is_duplicate(note));
      }
      return answers;
    }
    if (action == "addNote") {
      const Json note = params.value("note", Json());
      check_note(action, note);
      // Only noted: the note is still added unless it is a duplicate.
      if (!decks_.contains(note.value("deckName", ""))) problem("addNote: the deck does not exist");
      if (!models_.contains(note.value("modelName", "")))
        problem("addNote: the note type does not exist");
      if (is_duplicate(note)) {
        error = "cannot create note because it is a duplicate";
        return nullptr;
      }
      notes_.push_back(note);
      // The count after adding serves as the id: 1 for the first note, 2 for the second. Notes are
      // not removed, so ids do not repeat.
      return static_cast<int>(notes_.size());
    }
    error = "unsupported action";
    problem("unknown action " + action);
    return nullptr;
  }

  void answer(const httplib::Request& req, httplib::Response& res) {
    // A unique_lock because the stall below must give up the mutex while it waits, letting
    // release() and the accessors in. Otherwise requests are handled one at a time.
    std::unique_lock lock(mutex_);
    if (behaviour_.stall)
      release_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    // Matches only the start, so "application/json; charset=utf-8" passes too.
    if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
      problem("Content-Type is not application/json");
    // With exceptions off, a malformed body yields a discarded value, which is no object and gets
    // the 400 below, leaving no entry in actions_ or keys_.
    const Json request = Json::parse(req.body, nullptr, false);
    if (!request.is_object()) {
      problem("the body is not a JSON object");
      res.status = 400;
      return;
    }
    for (const auto& [key, value] : request.items()) {
      if (key != "action" && key != "version" && key != "params" && key != "key")
        problem("unknown key " + key);
    }
    if (request.value("version", 0) != 6) problem("version is not 6");
    const std::string action = request.value("action", "");
    // Recorded before the key is checked, so refused and failing requests are listed too, and
    // actions_ and keys_ match index by index.
    actions_.push_back(action);
    keys_.push_back(request.value("key", ""));
    std::string error;
    Json result;
    // The key is checked first: a wrong one gets the refusal even for failing_action, and act()
    // does not run.
    if (!behaviour_.required_key.empty() && request.value("key", "") != behaviour_.required_key) {
      error = kKeyRefusal;
    } else if (action == behaviour_.failing_action) {
      error = behaviour_.error_text;
    } else {
      result = act(action, request.value("params", Json::object()), error);
    }
    // A non-empty error forces the result to null, whatever act() returned. Errors also go out
    // with HTTP status 200, so the client has to read "error".
    const Json body = {{"result", error.empty() ? result : Json()},
                       {"error", error.empty() ? Json() : Json(error)}};
    res.set_content(body.dump(), "application/json");
  }

  Behaviour behaviour_;
  // Guards the recorded state and released_; mutable so that the const accessors can lock it.
  mutable std::mutex mutex_;
  std::condition_variable release_;
  bool released_ = false;
  std::vector<std::string> actions_;
  std::vector<std::string> keys_;
  std::vector<std::string> problems_;
  std::set<std::string> decks_;
  std::map<std::string, Json> models_;
  // In the order added; is_duplicate() searches it and its size gives the next id.
  std::vector<Json> notes_;
  // Last: it stops serving before the state above goes.
  LoopbackServer server_;
};

}  // namespace zorvek::test_support
