#include "spelling/dictionary_narrowing.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "spelling/diacritic_variants.h"
#include "unicode/unicode.h"

namespace zorvek::spelling {

namespace {

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (true) {
    pos = line.find_first_not_of(" \t\r", pos);
    if (pos == std::string_view::npos) return fields;
    const std::size_t end = std::min(line.find_first_of(" \t\r", pos), line.size());
    fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
}

// An affix's text as a rule writes it: "0" is nothing.
std::size_t affix_length(std::string_view text) {
  return text == "0" ? 0 : unicode::code_point_count(text);
}

// One prefix or suffix rule: "SFX flag strip affix[/flags] condition".
struct AffixRule {
  std::size_t strip = 0;
  std::size_t added = 0;
  // The flags of the affixes that may follow this one.
  std::string continuation;
};

// The rules of an .aff file by flag, and what else the file declares.
struct AffixFile {
  std::map<std::string, std::vector<AffixRule>, std::less<>> prefixes;
  std::map<std::string, std::vector<AffixRule>, std::less<>> suffixes;
  bool utf8 = false;
  bool breaks_key_test = false;
  bool one_char_flags = true;
};

bool is_header(const std::vector<std::string_view>& fields) {
  return fields.size() >= 4 && (fields[2] == "Y" || fields[2] == "N") &&
         std::all_of(fields[3].begin(), fields[3].end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

void read_rule(const std::vector<std::string_view>& fields, AffixFile& file) {
  if (fields.size() < 4 || is_header(fields)) return;
  const std::string_view affix = fields[3];
  const std::size_t slash = affix.find('/');
  AffixRule rule{affix_length(fields[2]), affix_length(affix.substr(0, slash)), ""};
  if (slash != std::string_view::npos) rule.continuation = affix.substr(slash + 1);
  auto& rules = fields[0] == "PFX" ? file.prefixes : file.suffixes;
  rules[std::string(fields[1])].push_back(std::move(rule));
}

AffixFile read_affix_file(std::string_view aff_text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (aff_text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    aff_text.remove_prefix(kByteOrderMark.size());
  AffixFile file;
  std::size_t pos = 0;
  while (pos < aff_text.size()) {
    const std::size_t end = std::min(aff_text.find('\n', pos), aff_text.size());
    const auto fields = fields_of(aff_text.substr(pos, end - pos));
    pos = end + 1;
    if (fields.empty()) continue;
    const std::string_view keyword = fields[0];
    if (keyword == "PFX" || keyword == "SFX") {
      read_rule(fields, file);
    } else if (keyword == "SET") {
      file.utf8 = fields.size() > 1 && unicode::ascii_lower(fields[1]) == "utf-8";
    } else if (keyword == "FLAG" || keyword == "AF") {
      file.one_char_flags = false;
    } else if (keyword == "ICONV" || keyword == "IGNORE" || keyword == "CHECKSHARPS" ||
               keyword == "SIMPLIFIEDTRIPLE" || keyword.starts_with("COMPOUND")) {
      file.breaks_key_test = true;
    }
  }
  return file;
}

// The table index of a flag that is one ASCII character, the only kind of
// flag read one by one.
std::optional<unsigned char> flag_index(std::string_view flag) {
  if (flag.size() != 1 || static_cast<unsigned char>(flag[0]) >= 0x80) return std::nullopt;
  return static_cast<unsigned char>(flag[0]);
}

// The most `by_flag` gives any of `flags`; `otherwise` when the flags are not
// read one by one, or one of them is not ASCII (what it means then depends on
// how the spell checker reads flags).
std::size_t most_of(std::string_view flags, const FlagTable& by_flag, bool one_char_flags,
                    std::size_t otherwise) {
  if (!one_char_flags) return otherwise;
  std::size_t most = 0;
  for (const char c : flags) {
    const auto index = flag_index(std::string_view(&c, 1));
    if (!index) return otherwise;
    most = std::max(most, by_flag[*index]);
  }
  return most;
}

// spelling_key() into a buffer that the dictionary's entries share.
void assign_key(std::string_view word, std::u32string& key) {
  key.clear();
  std::size_t pos = 0;
  while (pos < word.size())
    key += plain_letter(unicode::simple_fold(unicode::decode_utf8(word, pos)));
}

}  // namespace

std::u32string spelling_key(std::string_view word) {
  std::u32string key;
  assign_key(word, key);
  return key;
}

AffixReach affix_reach(std::string_view aff_text) {
  const AffixFile file = read_affix_file(aff_text);
  AffixReach reach;
  reach.narrowable = file.utf8 && !file.breaks_key_test;
  reach.by_flag = file.one_char_flags;

  // The most a suffix flag's rules strip, alone.
  FlagTable single_strip{};
  std::size_t any_single = 0;
  for (const auto& [flag, rules] : file.suffixes) {
    for (const AffixRule& rule : rules) {
      any_single = std::max(any_single, rule.strip);
      if (const auto index = flag_index(flag))
        single_strip[*index] = std::max(single_strip[*index], rule.strip);
    }
  }
  // A second suffix strips from the first one's text and, past it, from the
  // entry.
  for (const auto& [flag, rules] : file.suffixes) {
    for (const AffixRule& rule : rules) {
      const std::size_t follow_up =
          most_of(rule.continuation, single_strip, file.one_char_flags, any_single);
      const std::size_t strip = rule.strip + (follow_up > rule.added ? follow_up - rule.added : 0);
      reach.end_any = std::max(reach.end_any, strip);
      if (const auto index = flag_index(flag))
        reach.end_by_flag[*index] = std::max(reach.end_by_flag[*index], strip);
    }
  }
  // A prefix may allow suffixes that the entry's own flags do not name, and
  // a second prefix may follow the first.
  const FlagTable suffix_reach = reach.end_by_flag;
  for (const auto& [flag, rules] : file.prefixes) {
    for (const AffixRule& rule : rules) {
      reach.start = std::max(reach.start, 2 * rule.strip);
      const std::size_t allowed =
          most_of(rule.continuation, suffix_reach, file.one_char_flags, reach.end_any);
      if (const auto index = flag_index(flag))
        reach.end_by_flag[*index] = std::max(reach.end_by_flag[*index], allowed);
    }
  }
  return reach;
}

namespace {

// How far affixes may reach into an entry's end, by the flags it carries.
std::size_t end_reach(std::string_view flags, const AffixReach& reach) {
  return most_of(flags, reach.end_by_flag, reach.by_flag, reach.end_any);
}

// The folded key of the code point at `index` of `word`.
char32_t key_at(std::string_view word, std::size_t index) {
  std::size_t pos = 0;
  char32_t c = 0;
  for (std::size_t i = 0; i <= index; ++i)
    c = unicode::decode_utf8(word, pos);
  return plain_letter(unicode::simple_fold(c));
}

// Whether the entry on `line` may form a word whose key lies inside `key`.
// The entry's word ends at its flags or its data fields; a backslash may
// escape a slash, so the word is taken to end there too, which tests a
// shorter middle and so keeps more entries, never fewer. Called for each of
// the dictionary's entries, so its loops are written out by hand.
bool may_form(std::string_view line, std::u32string_view key, const AffixReach& reach,
              std::u32string& entry_key) {
  std::size_t word_end = 0;
  // Code points counted by their lead bytes: never more than decoding gives
  // (a stray continuation byte decodes as one more), so the tests on it
  // below only ever keep an entry too many, never drop one.
  std::size_t length = 0;
  for (; word_end < line.size(); ++word_end) {
    const char c = line[word_end];
    if (c == '/' || c == '\\' || c == ' ' || c == '\t' || c == '\r') break;
    length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  std::size_t end = 0;
  if (word_end < line.size() && line[word_end] == '/') {
    std::size_t flags_end = word_end + 1;
    while (flags_end < line.size() && line[flags_end] != ' ' && line[flags_end] != '\t' &&
           line[flags_end] != '\r')
      ++flags_end;
    end = end_reach(line.substr(word_end + 1, flags_end - word_end - 1), reach);
  } else if (word_end < line.size() && line[word_end] == '\\') {
    end = reach.end_any;  // the flags are not found with certainty
  }
  // Most entries are settled by their length and the first letter of their
  // middle, before the whole word is folded.
  const std::size_t off = reach.start + end;
  if (length <= off) return true;
  if (length - off > key.size()) return false;
  const std::string_view word = line.substr(0, word_end);
  if (key.find(key_at(word, reach.start)) == std::u32string_view::npos) return false;
  assign_key(word, entry_key);
  // The middle is cut by what the word decodes to.
  if (entry_key.size() <= off) return true;
  const std::u32string_view middle =
      std::u32string_view(entry_key).substr(reach.start, entry_key.size() - off);
  return key.find(middle) != std::u32string_view::npos;
}

// Calls `visit` with each line of `in`, without its line feed.
template <typename Visit>
void for_each_line(std::istream& in, const Visit& visit) {
  std::string chunk(64 * 1024, '\0');
  std::string carried;  // a line that began in an earlier chunk
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const std::string_view got(chunk.data(), static_cast<std::size_t>(in.gcount()));
    std::size_t pos = 0;
    for (std::size_t feed; (feed = got.find('\n', pos)) != std::string_view::npos; pos = feed + 1) {
      if (carried.empty()) {
        visit(got.substr(pos, feed - pos));
      } else {
        carried += got.substr(pos, feed - pos);
        visit(std::string_view(carried));
        carried.clear();
      }
    }
    carried += got.substr(pos);
  }
  if (!carried.empty()) visit(std::string_view(carried));
}

}  // namespace

std::string narrowed_dic(std::istream& dic, std::u32string_view key, const AffixReach& reach) {
  std::string kept;
  std::size_t count = 0;
  bool count_line = true;  // the file's own count of entries comes first
  std::u32string entry_key;
  for_each_line(dic, [&](std::string_view line) {
    if (std::exchange(count_line, false)) return;
    if (line.empty()) return;
    if (!may_form(line, key, reach, entry_key)) return;
    kept += line;
    kept += '\n';
    ++count;
  });
  return std::to_string(count) + '\n' + kept;
}

}  // namespace zorvek::spelling
