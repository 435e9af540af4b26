// The two lookups against the handbook: by word and by homonym entry.
#pragma once

#include <string>
#include <string_view>

#include "lookup/http_client.h"
#include "lookup/types.h"

namespace zorvek::lookup {

// The Internet Language Reference Book of the Czech Academy of Sciences'
// Institute of the Czech Language.
inline constexpr std::string_view BASE_URL = "https://prirucka.ujc.cas.cz/";

class LookupService {
 public:
  explicit LookupService(std::string base_url = std::string(BASE_URL),
                         HttpClientOptions options = {});

  // Looks up the word typed in the field (trimmed; empty gives InputErrorOutcome).
  LookupOutcome word_lookup(std::string_view field_text);
  // Fetches one homonym entry; gives a table, not found, or failure.
  LookupOutcome choice_lookup(const HomonymItem& item);

  // The trimmed word of the last word lookup that was not empty input.
  const std::string& original_query_word() const { return original_query_word_; }

 private:
  std::string base_url_;
  HttpClient client_;
  std::string original_query_word_;
};

}  // namespace zorvek::lookup
