// The noun's gender: read from its own "polozky" paragraph, shown with its
// Japanese name, and leaving the base form's rule as it was.
#include "analysis/gender.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"

namespace zorvek::lookup {
namespace {

struct GenderPage {
  const char* name;
  std::string body;
  std::string gender;
  std::string base_form;
};

TEST(ExtractGender, FirstPolozkyParagraphStartingWithRod) {
  const GenderPage pages[] = {
      {"own_paragraph_after_hyphenation",
       "<p class=\"polozky\">žena, -y, ž. dělení: že-na</p><p class=\"polozky\">rod: ž.</p>", "ž.",
       "že-na"},
      {"no_rod_paragraph", "<p class=\"polozky\">dělení: po-tok</p><p>rod: m. neživ.</p>", "",
       "po-tok"},
      // "rod:" inside the first paragraph but not at its start does not count.
      {"rod_inside_first_paragraph",
       "<p class=\"polozky\">potok, rod: s. dělení: po-tok</p>"
       "<p class=\"polozky\">rod: m. neživ.</p><p class=\"polozky\">rod: ž.</p>",
       "m. neživ.", "po-tok"},
      // The first paragraph itself may give it; the base form is still read
      // from that paragraph alone, and here has none.
      {"rod_opens_first_paragraph",
       "<p class=\"polozky\">rod: m. živ.</p><p class=\"polozky\">dělení: pes</p>", "m. živ.", ""},
      {"split_over_elements",
       "<p class=\"polozky\">dělení: pes</p><p class=\"polozky\">rod:<i>m.&nbsp;živ.</i> </p>",
       "m.\u00A0živ.", "pes"},
      {"capital_marker_is_not_it",
       "<p class=\"polozky\">dělení: pes</p><p class=\"polozky\">Rod: "
       "ž.</p>",
       "", "pes"},
      {"paragraph_without_the_class", "<p class=\"polozky\">dělení: pes</p><p>rod: ž.</p>", "",
       "pes"},
  };
  for (const GenderPage& page : pages) {
    SCOPED_TRACE(page.name);
    const html::Document doc = html::parse("<html><body>" + page.body + "</body></html>");
    EXPECT_EQ(extract_gender(doc), page.gender);
    EXPECT_EQ(extract_lemma_from_deleni(doc), page.base_form);
  }
}

TEST(ShownGender, KnownGendersGetTheirJapaneseName) {
  const std::pair<std::string, std::string> cases[] = {
      {"m. živ.", "m. živ.（男性・活動体）"},
      {"m. neživ.", "m. neživ.（男性・不活動体）"},
      {"ž.", "ž.（女性）"},
      {"s.", "s.（中性）"},
      {"m.\u00A0neživ.", "m. neživ.（男性・不活動体）"},
      {"m.", "m."},
      {"ž. a s.", "ž. a s."},
      {"", ""},
  };
  for (const auto& [gender, shown] : cases)
    EXPECT_EQ(shown_gender(gender), shown) << gender;
}

}  // namespace
}  // namespace zorvek::lookup
