// The noun's gender: read from its own "polozky" paragraph, shown with its
// Japanese name, and leaving the base form's rule as it was.
#include "analysis/gender.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "analysis/analysis.h"

namespace zorvek::analysis {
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

// A page whose "polozky" paragraphs are never closed: each holds all the
// text after it, and the last one gives the gender.
std::string unclosed_item_paragraphs(int count) {
  std::string body = "<p class=\"polozky\">dělení: pes ";
  for (int i = 0; i < count; ++i)
    body += "<p class=\"polozky\">řádek s několika slovy ";
  body += "<p class=\"polozky\">rod: m. živ.";
  return "<html><body>" + body;
}

std::chrono::nanoseconds thread_cpu_time() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The least CPU time of a few walks, so that one interruption does not count.
std::chrono::nanoseconds walk_cpu_time(const html::Document& doc) {
  std::chrono::nanoseconds least = std::chrono::nanoseconds::max();
  for (int run = 0; run < 3; ++run) {
    const auto before = thread_cpu_time();
    const ItemLines lines = read_item_lines(doc);
    least = std::min(least, thread_cpu_time() - before);
    EXPECT_EQ(lines.gender, "m. živ.");
    EXPECT_EQ(lines.base_form, "pes");
  }
  return least;
}

// Copying each open paragraph's text made the walk quadratic: four times the
// paragraphs took sixteen times the CPU. A walk that reads text in place
// takes about four times; eight leaves room for a noisy machine.
TEST(ReadItemLines, CostGrowsWithThePageNotWithItsSquare) {
  const html::Document small = html::parse(unclosed_item_paragraphs(5000));
  const html::Document large = html::parse(unclosed_item_paragraphs(20000));
  const auto small_cpu = walk_cpu_time(small);
  const auto large_cpu = walk_cpu_time(large);
  EXPECT_LT(large_cpu, 8 * std::max(small_cpu, std::chrono::nanoseconds(std::chrono::microseconds(100))))
      << "small " << small_cpu.count() << " ns, large " << large_cpu.count() << " ns";
}

TEST(ReadItemLines, RaisedStopFlagGivesNothing) {
  const html::Document doc = html::parse(unclosed_item_paragraphs(100));
  const std::atomic<bool> raised{true};
  const ItemLines lines = read_item_lines(doc, html::StopFlag(&raised));
  EXPECT_EQ(lines.base_form, "");
  EXPECT_EQ(lines.gender, "");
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
}  // namespace zorvek::analysis
