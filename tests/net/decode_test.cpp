#include "net/decode.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvek::net {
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
      {"guessed windows-1250, undefined byte", "", "\236\201", "ž\uFFFD"},
      {"C1 controls written in utf-8 stay", "text/html; charset=utf-8", "\u0085\u009B",
       "\u0085\u009B"},
  };

  for (const auto& c : cases) {
    EXPECT_EQ(decode_body(c.body, c.content_type), c.text) << c.name;
  }
}

// One byte in one character set, and the character that set's own table
// gives it; U+FFFD only where the set leaves the byte undefined.
struct ByteCase {
  const char* charset;
  char byte;
  std::string text;  // UTF-8
};

TEST(DecodeBody, ReadsEachByteByItsCharsetsOwnTable) {
  const ByteCase cases[] = {
      // ISO 8859 sets define 0x80 to 0x9F as the C1 controls.
      {"ISO-8859-1", '\x80', "\u0080"},
      {"ISO-8859-1", '\x85', "\u0085"},
      {"ISO-8859-1", '\x9F', "\u009F"},
      {"ISO-8859-1", '\xA0', "\u00A0"},
      {"ISO-8859-1", '\xFF', "ÿ"},
      {"ISO-8859-2", '\x85', "\u0085"},
      {"ISO-8859-2", '\x9B', "\u009B"},
      {"ISO-8859-2", '\xBE', "ž"},
      {"ISO-8859-8", '\xA1', "\uFFFD"},  // unassigned in Hebrew
      // EBCDIC: 0x15 is NEL, 0xFF is a C1 control too.
      {"IBM037", '\x15', "\u0085"},
      {"IBM037", '\xFF', "\u009F"},
      {"IBM037", '\xC1', "A"},
      // Microsoft's ANSI code pages leave a few bytes undefined.
      {"windows-1250", '\x80', "€"},
      {"windows-1250", '\x81', "\uFFFD"},
      {"windows-1250", '\x83', "\uFFFD"},
      {"windows-1250", '\x88', "\uFFFD"},
      {"windows-1250", '\x8A', "Š"},
      {"windows-1250", '\x90', "\uFFFD"},
      {"windows-1250", '\x98', "\uFFFD"},
      {"windows-1250", '\x9F', "ź"},
      {"windows-1252", '\x81', "\uFFFD"},
      {"windows-1252", '\x8D', "\uFFFD"},
      {"windows-1252", '\x9F', "Ÿ"},
      {"windows-1257", '\xA1', "\uFFFD"},  // undefined outside 0x80 to 0x9F
      {"windows-874", '\x81', "\uFFFD"},
      {"windows-874", '\xA1', "ก"},
      {"US-ASCII", '\x80', "\uFFFD"},
      {"Shift_JIS", '\x80', "\uFFFD"},  // unassigned
      {"Shift_JIS", '\x81', "\uFFFD"},  // a lead byte cut short
  };

  for (const auto& c : cases) {
    EXPECT_EQ(decode_body(std::string(1, c.byte), "text/html; charset=" + std::string(c.charset)),
              c.text)
        << c.charset << " byte " << std::hex << (static_cast<unsigned>(c.byte) & 0xFF);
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
}  // namespace zorvek::net
