/*
 * Reads the gender out of a page's item lines and, as a separate step, pairs a known abbreviation
 * with its Japanese name.
 */
#include "analysis/gender.h"

#include <array>

#include "analysis/analysis.h"
#include "analysis/text.h"
#include "unicode/unicode.h"

namespace zorvek::analysis {

namespace {

struct GenderName {
  std::string_view czech;     // the page's abbreviation, spaces evened out
  std::string_view japanese;  // 活動体: animate (people, animals)
};

constexpr std::array<GenderName, 4> kGenderNames = {{
    {"m. živ.", "男性・活動体"},
    {"m. neživ.", "男性・不活動体"},
    {"ž.", "女性"},
    {"s.", "中性"},
}};

}  // namespace

std::string extract_gender(const html::Document& doc) {
  // This also searches for the base form, which is dropped here.
  return read_item_lines(doc).gender;
}

std::string shown_gender(std::string_view gender) {
  const std::string evened = _normalize_spaces(gender);
  for (const GenderName& name : kGenderNames) {
    // The comparison is exact, case included, so "Ž." matches no entry and is returned without a
    // Japanese name.
    if (evened == name.czech) return evened + "（" + std::string(name.japanese) + "）";
  }
  return evened;
}

}  // namespace zorvek::analysis
