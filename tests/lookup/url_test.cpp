/*
 * Checks how text is escaped byte by byte for a URL, and how the word and id request URLs are
 * built from a base that already ends in a slash.
 */
#include "lookup/url.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvek::lookup {
namespace {

struct EncodingCase {
  // A std::string, because one case holds a NUL byte: it is built with its length of 3, where a
  // plain literal would stop after "a".
  std::string text;
  std::string encoded;
};

TEST(PercentEncode, KeepsUnreservedAndSlashAndEscapesEverythingElse) {
  const EncodingCase cases[] = {
      {"", ""},
      {"žena", "%C5%BEena"},
      {"čí", "%C4%8D%C3%AD"},
      {"dobrý den", "dobr%C3%BD%20den"},
      {"AZaz09-._~/", "AZaz09-._~/"},
      {"a+b&c=d?e#f%g", "a%2Bb%26c%3Dd%3Fe%23f%25g"},
      {"\t\n", "%09%0A"},
      {"\x7f\xff", "%7F%FF"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent_encode(c.text), c.encoded) << c.text;
  }
}

TEST(RequestUrls, AppendTheQueryDirectlyToTheBase) {
  EXPECT_EQ(word_url("https://prirucka.ujc.cas.cz/", "pes"),
            "https://prirucka.ujc.cas.cz/?slovo=pes");
  EXPECT_EQ(word_url("http://127.0.0.1:8/", "dobrý den"),
            "http://127.0.0.1:8/?slovo=dobr%C3%BD%20den");
  // The id is escaped like the query, and an empty query still leaves its "dotaz=" in place.
  EXPECT_EQ(id_url("https://prirucka.ujc.cas.cz/", "12 3", "žena"),
            "https://prirucka.ujc.cas.cz/?id=12%203&dotaz=%C5%BEena&ascii=0");
  EXPECT_EQ(id_url("https://prirucka.ujc.cas.cz/", "7", ""),
            "https://prirucka.ujc.cas.cz/?id=7&dotaz=&ascii=0");
}

}  // namespace
}  // namespace zorvek::lookup
