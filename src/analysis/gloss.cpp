// Glossing of Czech grammar terms with their Japanese names.
//
// Each term of CZ_JP_REGEX_RULES is compiled once into a short sequence of
// pieces (a literal character, compared by simple case folding, or a stretch
// of white space) and matched by hand over the cell's UTF-8. A literal never
// is white space, so a stretch of white space can be taken greedily: no
// backtracking is ever needed, and the matcher is exact for our own character
// classes, which a regex engine's \s, \w and case-insensitive mode would not
// be. The text stays UTF-8 throughout: a hostile page's cell of grammar terms
// grows about fourfold when glossed, and in UTF-32 it would take four times
// that again.
#include <optional>

#include "analysis/text.h"
#include "analysis/text_chars.h"
#include "unicode/unicode.h"

namespace zorvek::analysis {

namespace {

using text_chars::fold;
using text_chars::is_white_space;
using text_chars::is_word_char;

enum class PieceKind : std::uint8_t {
  literal,     // one character, case-insensitive
  some_space,  // one or more white-space characters
  any_space,   // zero or more white-space characters
};

struct Piece {
  PieceKind kind;
  char32_t folded;  // for literal pieces
};

struct CompiledRule {
  std::vector<Piece> pieces;
  bool ends_in_letter = false;   // then the match must end at a word boundary
  std::string replacement_tail;  // "(label)"
};

// A space in a term between two letters stands for one or more white-space
// characters; behind "." or "," and on either side of "+" it may also stand
// for none ("1.pád", "ž.+s.").
PieceKind space_kind(char32_t before, char32_t after) {
  if (before == U'.' || before == U',' || before == U'+' || after == U'+') {
    return PieceKind::any_space;
  }
  return PieceKind::some_space;
}

CompiledRule compile(const GlossRule& rule) {
  const std::u32string term = unicode::to_utf32(rule.term);
  CompiledRule compiled;
  for (std::size_t i = 0; i < term.size(); ++i) {
    if (term[i] == U' ' && i > 0 && i + 1 < term.size()) {
      compiled.pieces.push_back({space_kind(term[i - 1], term[i + 1]), 0});
    } else {
      compiled.pieces.push_back({PieceKind::literal, fold(term[i])});
    }
  }
  compiled.ends_in_letter = !term.empty() && unicode::is_letter(term.back());
  compiled.replacement_tail = "(" + std::string(rule.label) + ")";
  return compiled;
}

const std::vector<CompiledRule>& compiled_rules() {
  static const std::vector<CompiledRule> rules = [] {
    std::vector<CompiledRule> out;
    out.reserve(CZ_JP_REGEX_RULES.size());
    for (const GlossRule& rule : CZ_JP_REGEX_RULES)
      out.push_back(compile(rule));
    return out;
  }();
  return rules;
}

// The code point at `text[pos]` of a well-formed text; moves `pos` past it.
inline char32_t next_char(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  return unicode::decode_utf8(text, pos);
}

// The byte length of the character whose first byte is `lead`, in
// well-formed UTF-8.
inline std::size_t char_length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

inline char32_t char_at(std::string_view text, std::size_t pos) {
  return next_char(text, pos);
}

inline char32_t ascii_fold(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Whether no character beyond ASCII folds to `c`. Under simple case folding
// only KELVIN SIGN (to "k") and LATIN SMALL LETTER LONG S (to "s") fold
// into ASCII, and no term begins with "k" or "s": a scan for the start of a
// term need not decode the characters beyond ASCII it passes.
constexpr bool only_ascii_folds_to(char32_t c) {
  return c < 0x80 && c != U'k' && c != U's';
}

struct Match {
  std::size_t end;         // byte offset just after the match
  std::size_t last_start;  // where its last character starts
};

// The stretch of white space that starts at `i`: moves `i` past it and
// notes where its last character starts in `last_start`.
void skip_white_space(std::string_view text, std::size_t& i, std::size_t& last_start) {
  while (i < text.size()) {
    std::size_t next = i;
    if (!is_white_space(next_char(text, next))) return;
    last_start = i;
    i = next;
  }
}

// The match of `rule` that begins at `pos`, if there is one.
std::optional<Match> match_at(std::string_view text, std::size_t pos, const CompiledRule& rule) {
  const std::size_t n = text.size();
  std::size_t i = pos;
  std::size_t last_start = pos;
  for (const Piece& piece : rule.pieces) {
    if (piece.kind == PieceKind::literal) {
      if (i >= n) return std::nullopt;
      last_start = i;
      if (fold(next_char(text, i)) != piece.folded) return std::nullopt;
      continue;
    }
    if (piece.kind == PieceKind::some_space) {
      std::size_t next = i;
      if (i >= n || !is_white_space(next_char(text, next))) return std::nullopt;
    }
    skip_white_space(text, i, last_start);
  }
  if (rule.ends_in_letter && i < n && is_word_char(char_at(text, i))) return std::nullopt;
  return Match{i, last_start};
}

// Calls `on_match(end)` for every match of `rule` in `text`, left to right
// and not overlapping, with the byte offset just after it. Returns false
// when `stop` ended the search.
template <class OnMatch>
bool for_each_match(std::string_view text, const CompiledRule& rule, html::StopFlag& stop,
                    OnMatch on_match) {
  constexpr std::size_t kNone = std::string_view::npos;
  const char32_t first = rule.pieces.front().folded;
  const bool ascii_first = only_ascii_folds_to(first);
  // Where the character before `pos` starts; kNone at the start. It is
  // decoded only when a term may start at `pos`.
  std::size_t before = kNone;
  for (std::size_t pos = 0; pos < text.size();) {
    if (stop.poll()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const bool may_start =
        lead < 0x80 ? ascii_fold(lead) == first : !ascii_first && fold(char_at(text, pos)) == first;
    // Every term begins with a literal at a word boundary.
    if (may_start && (before == kNone || !is_word_char(char_at(text, before)))) {
      if (const std::optional<Match> match = match_at(text, pos, rule)) {
        on_match(match->end);
        before = match->last_start;
        pos = match->end;
        continue;
      }
    }
    before = pos;
    pos += char_length(lead);
  }
  return true;
}

// Replaces every match of `rule` in `text`, left to right and not
// overlapping, by the matched text followed by "(label)". Returns whether
// anything changed. The matches are counted first, so that the glossed text
// is made at its final size, the one copy beside the text it replaces. A
// raised `stop` leaves `text` as it was.
bool apply_rule(std::string& text, const CompiledRule& rule, html::StopFlag& stop) {
  std::size_t matches = 0;
  if (!for_each_match(text, rule, stop, [&matches](std::size_t) { ++matches; }) || matches == 0)
    return false;
  std::string glossed;
  glossed.reserve(text.size() + matches * rule.replacement_tail.size());
  std::size_t copied = 0;
  const bool whole = for_each_match(text, rule, stop, [&](std::size_t end) {
    glossed.append(text, copied, end - copied);
    glossed += rule.replacement_tail;
    copied = end;
  });
  if (!whole) return false;
  glossed.append(text, copied, std::string::npos);
  text.swap(glossed);
  return true;
}

}  // namespace

std::string convert_cz_terms(std::string_view text) {
  return gloss_cz_terms(text).text;
}

namespace {

// Glosses `text`, already well-formed and normalised; empty when `stop` is
// raised.
GlossedText gloss_normalized(std::string text, html::StopFlag& stop) {
  const std::vector<CompiledRule>& rules = compiled_rules();
  GlossedText glossed;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (apply_rule(text, rules[i], stop)) glossed.rules.push_back(i);
    if (stop.raised()) return {};
  }
  glossed.text = std::move(text);
  return glossed;
}

}  // namespace

GlossedText gloss_cz_terms(std::string_view text, html::StopFlag stop) {
  if (text.empty()) return {};
  std::string normalized = well_formed_copy(text);
  normalize_spaces_in_place(normalized);
  if (stop.raised()) return {};
  return gloss_normalized(std::move(normalized), stop);
}

GlossedText gloss_cell(std::string_view raw, html::StopFlag stop) {
  if (raw.empty()) return {};
  // Each pass over a big cell takes a few dozen milliseconds: the flag is
  // read between them, and the text stays in one copy throughout.
  std::string text = well_formed_copy(raw);
  normalize_spaces_in_place(text);
  if (stop.raised() || text.empty()) return {};
  normalize_spaces_in_place(text);
  if (stop.raised()) return {};
  return gloss_normalized(std::move(text), stop);
}

}  // namespace zorvek::analysis
