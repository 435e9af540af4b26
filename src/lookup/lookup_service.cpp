#include "lookup/lookup_service.h"

#include <exception>
#include <utility>

#include "lookup/decode.h"
#include "lookup/page_outcome.h"
#include "unicode/unicode.h"
#include "lookup/url.h"

namespace zorvek::lookup {

namespace {

FailureOutcome failure_of(const std::exception& error) {
  std::string description = error.what();
  if (description.empty()) description = "unknown failure";
  return FailureOutcome{std::move(description)};
}

}  // namespace

LookupService::LookupService(std::string base_url, HttpClientOptions options)
    : base_url_(std::move(base_url)), client_(std::move(options)) {}

html::Document LookupService::fetch_page(const std::string& url,
                                         const CancelToken& cancel) const {
  const HttpResponse response = client_.get(url, cancel);
  return html::parse(decode_body(response.body, response.content_type));
}

LookupOutcome LookupService::word_lookup(std::string_view field_text,
                                         const CancelToken& cancel) {
  const std::string_view word = unicode::trim(field_text);
  if (word.empty()) return InputErrorOutcome{};
  original_query_word_ = std::string(word);
  try {
    const html::Document doc = fetch_page(word_url(base_url_, word), cancel);
    return word_page_outcome(doc, original_query_word_);
  } catch (const std::exception& error) {
    return failure_of(error);
  } catch (...) {
    return FailureOutcome{"unknown failure"};
  }
}

LookupOutcome LookupService::choice_lookup(const HomonymItem& item,
                                           const CancelToken& cancel) {
  try {
    const html::Document doc = fetch_page(id_url(base_url_, item.id_value, item.dotaz), cancel);
    return choice_page_outcome(doc, item, original_query_word_);
  } catch (const std::exception& error) {
    return failure_of(error);
  } catch (...) {
    return FailureOutcome{"unknown failure"};
  }
}

}  // namespace zorvek::lookup
