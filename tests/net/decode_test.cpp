#include "net/decode.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvek::lookup {
namespace {

struct DecodeCase {
  const char* name;
  std::string content_type;
  std::string body;
  std::string text;  // UTF-8
};

TEST(DecodeBody, FollowsTheContentTypeAndNeverFails) {
  // Octal escapes, so that a following letter cannot extend the escape.
  const DecodeCase cases[] = {
      {"windows-1250", "text/html; charset=windows-1250", "\236ena \212\235astn\375",
       "žena Šťastný"},
      {"iso-8859-2", "text/html; charset=ISO-8859-2", "\276ena \251\273astn\375", "žena Šťastný"},
      {"quoted name, odd case and spacing", "Text/HTML ;  Charset = \"iso-8859-2\"", "\276ena",
       "žena"},
      {"utf-8", "text/html; charset=utf-8", "žena", "žena"},
      {"invalid utf-8 bytes", "text/html; charset=UTF-8", "a\377b\303", "a\uFFFDb\uFFFD"},
      {"byte outside us-ascii", "text/plain; charset=us-ascii", "a\200b", "a\uFFFDb"},
      {"byte undefined in iso-8859-8", "text/plain; charset=iso-8859-8", "a\241b", "a\uFFFDb"},
      {"ill-formed shift_jis", "text/plain; charset=Shift_JIS", "a\201", "a\uFFFD"},
      {"unknown name reads as utf-8", "text/html; charset=no-such-set", "žena", "žena"},
      {"unknown name, invalid bytes", "text/html; charset=no-such-set", "\236ena", "\uFFFDena"},
      {"empty name reads as utf-8", "text/html; charset=", "žena", "žena"},
      {"ICU option syntax is no name", "text/html; charset=\"UTF-8,version=1\"", "žena", "žena"},
      {"text type without charset is latin-1", "text/html", "\351t\351", "été"},
      {"latin-1 even for utf-8 bytes", "text/html", "\305\276", "Å¾"},
      {"no type, valid utf-8", "", "žena", "žena"},
      {"no type, invalid utf-8 reads as windows-1250", "", "\236ena", "žena"},
      {"non-text type, invalid utf-8", "application/octet-stream", "\212koda", "Škoda"},
      {"non-text type with charset", "application/xhtml+xml; charset=iso-8859-2", "\276", "ž"},
      {"empty body", "text/html; charset=windows-1250", "", ""},
      {"bytes undefined in windows-1250", "text/html; charset=windows-1250",
       "\201a\203b\210c\220d\230\236", "\uFFFDa\uFFFDb\uFFFDc\uFFFDd\uFFFDž"},
      {"guessed windows-1250, undefined byte", "", "\236\201", "ž\uFFFD"},
      {"bytes undefined in windows-1252", "text/html; charset=windows-1252", "\201\215\200",
       "\uFFFD\uFFFD€"},
      {"latin-1 leaves 0x80 to 0x9F undefined", "text/html", "\205\237\240", "\uFFFD\uFFFD\u00A0"},
      {"C1 controls written in utf-8 stay", "text/html; charset=utf-8", "\u0085\u009B",
       "\u0085\u009B"},
  };

  for (const auto& c : cases) {
    EXPECT_EQ(decode_body(c.body, c.content_type), c.text) << c.name;
  }
}

TEST(DecodeBody, DecodesBodiesLargerThanItsWorkingBuffer) {
  const std::string body(300'000, '\236');  // ž in windows-1250
  const std::string text = decode_body(body, "text/html; charset=windows-1250");
  ASSERT_EQ(text.size(), 600'000u);
  EXPECT_EQ(text.find_first_not_of("\xC5\xBE"), std::string::npos);
}

TEST(IsValidUtf8, TellsWellFormedFromIllFormed) {
  EXPECT_TRUE(is_valid_utf8(""));
  EXPECT_TRUE(is_valid_utf8("žena \xEF\xBF\xBD"));  // a real U+FFFD is well-formed
  EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(is_valid_utf8("\xE2\x82"));          // truncated
}

}  // namespace
}  // namespace zorvek::lookup
