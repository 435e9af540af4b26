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
  FailureOutcome failure{error.what()};
  if (failure.description.empty()) failure.description = "unknown failure";
  if (const auto* http_error = dynamic_cast<const HttpError*>(&error)) {
    failure.kind = http_error->kind();
    failure.http_status = http_error->http_status();
  }
  return failure;
}

}  // namespace

LookupService::LookupService(std::string base_url, HttpClientOptions options)
    : base_url_(std::move(base_url)), client_(std::move(options)) {}

html::Document LookupService::fetch_page(const std::string& url) const {
  HttpResponse response = client_.get(url);
  return html::parse(decode_body(std::move(response.body), response.content_type));
}

LookupOutcome LookupService::word_lookup(std::string_view field_text) {
  const std::string_view word = unicode::trim(field_text);
  if (word.empty()) return InputErrorOutcome{};
  original_query_word_ = std::string(word);
  try {
    const html::Document doc = fetch_page(word_url(base_url_, word));
    return word_page_outcome(doc, original_query_word_);
  } catch (const std::exception& error) {
    return failure_of(error);
  } catch (...) {
    return FailureOutcome{"unknown failure"};
  }
}

LookupOutcome LookupService::choice_lookup(const HomonymItem& item) {
  try {
    const html::Document doc = fetch_page(id_url(base_url_, item.id_value, item.dotaz));
    return choice_page_outcome(doc, item, original_query_word_);
  } catch (const std::exception& error) {
    return failure_of(error);
  } catch (...) {
    return FailureOutcome{"unknown failure"};
  }
}

}  // namespace zorvek::lookup
