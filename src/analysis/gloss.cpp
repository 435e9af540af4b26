// Glossing of Czech grammar terms with their Japanese names.
//
// Each term of CZ_JP_REGEX_RULES is compiled once into a short sequence of
// pieces (a literal character, compared by simple case folding, or a stretch
// of white space) and matched by hand over UTF-32. A literal never is white
// space, so a stretch of white space can be taken greedily: no backtracking is
// ever needed, and the matcher is exact for our own character classes, which
// a regex engine's \s, \w and case-insensitive mode would not be.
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
  bool ends_in_letter = false;      // then the match must end at a word boundary
  std::u32string replacement_tail;  // "(label)"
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
  compiled.replacement_tail = U"(" + unicode::to_utf32(rule.label) + U")";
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

// The end of a match of `rule` that begins at `pos`, if there is one.
std::optional<std::size_t> match_at(std::u32string_view text, std::size_t pos,
                                    const CompiledRule& rule) {
  const std::size_t n = text.size();
  std::size_t i = pos;
  for (const Piece& piece : rule.pieces) {
    switch (piece.kind) {
      case PieceKind::literal:
        if (i >= n || fold(text[i]) != piece.folded) return std::nullopt;
        ++i;
        break;
      case PieceKind::some_space:
        if (i >= n || !is_white_space(text[i])) return std::nullopt;
        [[fallthrough]];
      case PieceKind::any_space:
        while (i < n && is_white_space(text[i]))
          ++i;
        break;
    }
  }
  if (rule.ends_in_letter && i < n && is_word_char(text[i])) return std::nullopt;
  return i;
}

// Replaces every match of `rule` in `text`, left to right and not
// overlapping, by the matched text followed by "(label)". Returns whether
// anything changed; `scratch` is reused between calls to spare allocations.
// A raised `stop` leaves `text` as it was.
bool apply_rule(std::u32string& text, const CompiledRule& rule, std::u32string& scratch,
                html::StopFlag& stop) {
  const char32_t first = rule.pieces.front().folded;
  std::size_t copied = 0;
  bool changed = false;
  for (std::size_t pos = 0; pos < text.size();) {
    if (stop.poll()) return false;
    // Every term begins with a literal at a word boundary.
    const bool may_start = fold(text[pos]) == first && (pos == 0 || !is_word_char(text[pos - 1]));
    const std::optional<std::size_t> end =
        may_start ? match_at(text, pos, rule) : std::optional<std::size_t>{};
    if (!end) {
      ++pos;
      continue;
    }
    if (!changed) scratch.clear();
    changed = true;
    scratch.append(text, copied, *end - copied);
    scratch += rule.replacement_tail;
    copied = *end;
    pos = *end;
  }
  if (!changed) return false;
  scratch.append(text, copied, std::u32string::npos);
  text.swap(scratch);
  return true;
}

}  // namespace

std::string convert_cz_terms(std::string_view text) {
  return gloss_cz_terms(text).text;
}

namespace {

// Glosses `text`, already in code points and normalised; empty when `stop`
// is raised.
GlossedText gloss_normalized(std::u32string text, html::StopFlag& stop) {
  const std::vector<CompiledRule>& rules = compiled_rules();
  std::u32string scratch;
  GlossedText glossed;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (apply_rule(text, rules[i], scratch, stop)) glossed.rules.push_back(i);
    if (stop.raised()) return {};
  }
  glossed.text = unicode::to_utf8(text);
  return glossed;
}

}  // namespace

GlossedText gloss_cz_terms(std::string_view text, html::StopFlag stop) {
  if (text.empty()) return {};
  std::u32string normalized = unicode::to_utf32(text);
  normalize_spaces_in_place(normalized);
  if (stop.raised()) return {};
  return gloss_normalized(std::move(normalized), stop);
}

GlossedText gloss_cell(std::string_view raw, html::StopFlag stop) {
  if (raw.empty()) return {};
  // Each pass over a big cell takes a few dozen milliseconds: the flag is
  // read between them, and the text stays in one UTF-32 copy throughout.
  std::u32string text = unicode::to_utf32(raw);
  normalize_spaces_in_place(text);
  if (stop.raised() || text.empty()) return {};
  normalize_spaces_in_place(text);
  if (stop.raised()) return {};
  return gloss_normalized(std::move(text), stop);
}

}  // namespace zorvek::analysis
