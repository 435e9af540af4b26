/*
 * Turns a typed word or a chosen homonym entry into an outcome: the page is fetched and parsed,
 * page_outcome.h reads it, and a table gets its display views. Exceptions from these steps end in
 * the catch clauses of the two lookups and come back as FailureOutcome values. A raised token can
 * cut a step short without an exception, so both lookups test it again before they return a
 * result. A word lookup also stores its word, which a later choice lookup can use for marking.
 */
#include "lookup/lookup_service.h"

#include <exception>
#include <memory>
#include <utility>

#include "analysis/text.h"
#include "lookup/page_outcome.h"
#include "lookup/shown_table.h"
#include "lookup/url.h"
#include "net/decode.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

namespace {

// Takes the exception by reference because the cast below needs its dynamic type; a copy made as
// std::exception would lose the kind and status. Other exception types keep the outcome's default
// kind and status.
FailureOutcome failure_of(const std::exception& error) {
  FailureOutcome failure{error.what()};
  if (failure.description.empty()) failure.description = "unknown failure";
  if (const auto* http_error = dynamic_cast<const net::HttpError*>(&error)) {
    failure.kind = http_error->kind();
    failure.http_status = http_error->http_status();
  }
  return failure;
}

// Fills in the suggestions of an outcome without a table.
void add_suggestions(LookupOutcome& outcome, const spelling::DiacriticSuggester& suggester,
                     std::string_view word, const net::CancelToken& cancel) {
  // A table or a failure matches neither branch, so the suggester does not run for it.
  if (auto* choices = std::get_if<ChoicesOutcome>(&outcome)) {
    choices->suggestions = suggester.suggest(word, cancel.flag());
  } else if (auto* not_found = std::get_if<NotFoundOutcome>(&outcome)) {
    not_found->suggestions = suggester.suggest(word, cancel.flag());
  }
}

// What a lookup gives once its token is raised, whatever step it stopped in:
// the same failure as a transfer stopped by the token.
FailureOutcome cancelled_outcome() {
  return FailureOutcome{net::kCancelledDescription, net::FailureKind::cancelled};
}

// The parse, the analysis and the suggestions poll the cancel token through
// this view of its flag.
html::StopFlag stop_flag_of(const net::CancelToken& cancel) {
  return html::StopFlag(cancel.flag());
}

}  // namespace

LookupService::LookupService(std::string base_url, net::HttpClientOptions options,
                             std::shared_ptr<const spelling::DiacriticSuggester> suggester)
    : base_url_(std::move(base_url)),
      client_(std::move(options)),
      suggester_(std::move(suggester)) {}

void LookupService::prepare_shown_table(LookupOutcome& outcome, std::string_view typed_word,
                                        const net::CancelToken& cancel) {
  auto* table = std::get_if<TableOutcome>(&outcome);
  if (table == nullptr) return;
  TableViews views = table_views(
      table->rows, analysis::highlight_word(typed_word, table->query_word), stop_flag_of(cancel));
  table->shown = std::move(views.usual);
  table->whole = std::move(views.whole);
  table->hidden = views.hidden;
}

html::Document LookupService::fetch_page(const std::string& url, const net::CancelToken& cancel) const {
  net::HttpResponse response = client_.get(url, cancel);
  // Only the body is moved from, so content_type is still intact whichever argument is evaluated
  // first.
  return html::parse(html::share_text(net::decode_body(std::move(response.body), response.content_type)),
                     stop_flag_of(cancel));
}

LookupOutcome LookupService::word_lookup(std::string_view field_text, const net::CancelToken& cancel) {
  const std::string_view word = unicode::trim(field_text);
  // Blank input returns before the assignment below, so the word of an earlier lookup survives it.
  if (word.empty()) return InputErrorOutcome{};
  original_query_word_ = std::string(word);
  try {
    const html::Document doc = fetch_page(word_url(base_url_, word), cancel);
    // A stopped parse may leave part of a tree, which could pass for a page without a table.
    if (cancel.cancelled()) return cancelled_outcome();
    LookupOutcome outcome = word_page_outcome(doc, original_query_word_, stop_flag_of(cancel));
    if (suggester_) add_suggestions(outcome, *suggester_, original_query_word_, cancel);
    // Covers both the analysis and the suggestions, since neither reports that it was stopped.
    if (cancel.cancelled()) return cancelled_outcome();
    prepare_shown_table(outcome, original_query_word_, cancel);
    // Drops views that were cut short; a token raised after this test no longer changes the
    // outcome.
    if (cancel.cancelled()) return cancelled_outcome();
    return outcome;
  } catch (const std::exception& error) {
    return failure_of(error);
  } catch (...) {
    return FailureOutcome{"unknown failure"};
  }
}

LookupOutcome LookupService::choice_lookup(const analysis::HomonymItem& item, std::string query_word,
                                           const net::CancelToken& cancel) {
  try {
    const html::Document doc = fetch_page(id_url(base_url_, item.id_value, item.dotaz), cancel);
    if (cancel.cancelled()) return cancelled_outcome();
    // Copies query_word instead of moving it, because prepare_shown_table still needs it below.
    LookupOutcome outcome = choice_page_outcome(doc, item, query_word, stop_flag_of(cancel));
    if (cancel.cancelled()) return cancelled_outcome();
    prepare_shown_table(outcome, query_word, cancel);
    if (cancel.cancelled()) return cancelled_outcome();
    return outcome;
  } catch (const std::exception& error) {
    return failure_of(error);
  } catch (...) {
    return FailureOutcome{"unknown failure"};
  }
}

}  // namespace zorvek::lookup
