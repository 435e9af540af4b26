// The two lookups against the handbook: by word and by homonym entry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "html/document.h"
#include "lookup/types.h"
#include "net/http_client.h"
#include "spelling/suggestions.h"

namespace zorvek::lookup {

// The Internet Language Reference Book of the Czech Academy of Sciences'
// Institute of the Czech Language.
inline constexpr std::string_view BASE_URL = "https://prirucka.ujc.cas.cz/";

class LookupService {
 public:
  // `suggester` may be null: word lookups then offer no suggestions.
  explicit LookupService(std::string base_url = std::string(BASE_URL),
                         net::HttpClientOptions options = {},
                         std::shared_ptr<const spelling::DiacriticSuggester> suggester = nullptr);

  // Looks up the word typed in the field (trimmed; empty gives InputErrorOutcome
  // without any request). Any failure after the input check is a FailureOutcome.
  // Choices and not found carry the suggester's suggestions for the word,
  // computed here, on the caller's thread, before returning. Raising `cancel`
  // stops the request, the parse, the page's analysis and the suggestions
  // (each polls the token as it goes): the outcome is then a FailureOutcome
  // of FailureKind::cancelled described by kCancelledDescription, and the
  // word is still stored.
  LookupOutcome word_lookup(std::string_view field_text, const net::CancelToken& cancel = {});
  // Fetches one homonym entry; gives a table, not found, or failure (and is
  // cancelled as word_lookup is). The table's query word is `query_word`, the
  // word its cells are marked with.
  LookupOutcome choice_lookup(const analysis::HomonymItem& item, std::string query_word,
                              const net::CancelToken& cancel = {});
  // The same, marking original_query_word().
  LookupOutcome choice_lookup(const analysis::HomonymItem& item,
                              const net::CancelToken& cancel = {}) {
    return choice_lookup(item, original_query_word_, cancel);
  }

  // The trimmed word of the last word lookup that was not empty input, set
  // before its request and kept whatever its outcome.
  const std::string& original_query_word() const { return original_query_word_; }
  // Carries the word over from an earlier run, for a caller (the command-line
  // tool) that performs a choice lookup in a process of its own.
  void set_original_query_word(std::string word) { original_query_word_ = std::move(word); }

  // The suggester of word lookups, null when suggestions are off. Its
  // dictionary is read once: on a thread of its own when the window (after
  // its first paint) or the command-line tool (beside the request) starts
  // the read early, else inside the first lookup that needs suggestions.
  const std::shared_ptr<const spelling::DiacriticSuggester>& suggester() const {
    return suggester_;
  }

  // Replaces the suggester used by later word lookups; null turns suggestions off.
  void set_suggester(std::shared_ptr<const spelling::DiacriticSuggester> suggester) {
    suggester_ = std::move(suggester);
  }

 private:
  // Gives a table outcome its rows as shown, in the usual and the whole
  // view, marked where they hold the typed word `typed_word` (or the table's
  // own query word).
  static void prepare_shown_table(LookupOutcome& outcome, std::string_view typed_word,
                                  const net::CancelToken& cancel);
  // GETs `url` and parses the decoded body. Throws on any failure.
  html::Document fetch_page(const std::string& url, const net::CancelToken& cancel) const;

  std::string base_url_;
  net::HttpClient client_;
  std::string original_query_word_;
  std::shared_ptr<const spelling::DiacriticSuggester> suggester_;
};

}  // namespace zorvek::lookup
