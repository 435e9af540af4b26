#include "lookup/spoken_form.h"

#include "unicode/unicode.h"

namespace zorvek::lookup {
namespace {

constexpr char32_t kSoftHyphen = 0x00AD;
constexpr char32_t kHyphen = 0x2010;

bool is_hyphenation_mark(char32_t c) {
  return c == U'-' || c == kSoftHyphen || c == kHyphen;
}

// The 42 letters of the Czech alphabet (ch is c and h), either case, and
// the q, w and x of loanwords.
bool is_czech_letter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  static constexpr std::u32string_view kAccented = U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
  return kAccented.find(c) != std::u32string_view::npos;
}

enum class Hyphens { kept, dropped };

// `text` as the speech service gets it: white space and controls read as
// spaces, runs of them as one, none at the ends; characters drawn as nothing
// (zero-width characters, bidi controls) are left out, and so are the
// hyphenation marks when `hyphens` says so. At most kMaxSpokenChars code
// points, cut at the last space within the bound when there is one; only
// that much of `text` is read.
std::string speakable(std::string_view text, Hyphens hyphens) {
  std::u32string kept;
  bool space_pending = false;
  for (std::size_t pos = 0; pos < text.size() && kept.size() <= kMaxSpokenChars;) {
    const char32_t c = unicode::decode_utf8(text, pos);
    if (hyphens == Hyphens::dropped && is_hyphenation_mark(c)) continue;
    if (unicode::is_white_space(c) || unicode::is_control(c)) {
      space_pending = !kept.empty();
      continue;
    }
    if (unicode::is_default_ignorable(c)) continue;
    if (space_pending) kept.push_back(U' ');
    space_pending = false;
    kept.push_back(c);
  }
  if (kept.size() > kMaxSpokenChars) {
    const std::size_t last_space = kept.rfind(U' ', kMaxSpokenChars);
    kept.resize(last_space == std::u32string::npos ? kMaxSpokenChars : last_space);
  }
  return unicode::to_utf8(kept);
}

}  // namespace

std::string spoken_base_form(std::string_view base_form) {
  return speakable(base_form, Hyphens::dropped);
}

bool is_czech_text(std::string_view text) {
  bool after_letter = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = unicode::decode_utf8(text, pos);
    if (is_czech_letter(c)) {
      after_letter = true;
    } else if ((c == U' ' || c == U'-') && after_letter) {
      after_letter = false;
    } else {
      return false;
    }
  }
  return after_letter;
}

std::string first_form(const ShownRows& rows) {
  if (rows.size() < 2 || rows[1].size() < 2) return {};
  // Only the part of the cell that the table shows is looked at: a hostile
  // page's cell may hold megabytes.
  const std::string_view cell = rows[1][1].text;
  std::u32string word;
  std::size_t read = 0;
  for (std::size_t pos = 0; pos < cell.size() && read < kMaxShownCellChars; ++read) {
    const char32_t c = unicode::decode_utf8(cell, pos);
    if (is_czech_letter(c)) {
      word.push_back(c);
      if (word.size() == kMaxSpokenChars) break;
    } else if (!word.empty()) {
      break;
    }
  }
  return unicode::to_utf8(word);
}

std::string spoken_text(std::string_view picked_form, std::string_view base_form,
                        std::string_view table_form) {
  std::string picked = speakable(picked_form, Hyphens::kept);
  if (is_czech_text(picked)) return picked;
  std::string base = spoken_base_form(base_form);
  if (!base.empty()) return base;
  return speakable(table_form, Hyphens::kept);
}

}  // namespace zorvek::lookup
