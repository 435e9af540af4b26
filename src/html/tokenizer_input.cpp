// Preprocessing of the input stream: CR LF and lone CR become LF, and every
// ill-formed UTF-8 sequence becomes U+FFFD. Most pages need neither, so the
// input is first checked, and copied only when something has to change.
#include <cstdint>
#include <cstring>

#include "html/tokenizer_impl.h"
#include "unicode/unicode.h"

namespace zorvek::html::detail {

namespace {

// Whether any of the eight bytes in `word` is non-ASCII or a CR.
bool needs_attention(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::uint64_t cr = word ^ (kOnes * '\r');
  const bool has_cr = ((cr - kOnes) & ~cr & kHighBits) != 0;
  return has_cr || (word & kHighBits) != 0;
}

// Position of the next CR or non-ASCII byte at or after `pos`, or the size.
std::size_t next_special(std::string_view text, std::size_t pos) {
  while (text.size() - pos >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + pos, 8);
    if (needs_attention(word)) break;
    pos += 8;
  }
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == '\r' || byte >= 0x80) break;
    ++pos;
  }
  return pos;
}

// Position of the first byte that preprocessing would change, or the size.
std::size_t first_change(std::string_view text) {
  std::size_t pos = 0;
  for (;;) {
    pos = next_special(text, pos);
    if (pos == text.size() || text[pos] == '\r') return pos;
    const std::size_t length = unicode::well_formed_utf8_length(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
}

}  // namespace

void TokenizerImpl::preprocess(std::string_view input) {
  std::size_t pos = first_change(input);
  if (pos == input.size()) {
    begin_ = p_ = input.data();
    end_ = begin_ + input.size();
    return;
  }
  preprocessed_.reserve(input.size());
  preprocessed_.assign(input.substr(0, pos));
  while (pos < input.size()) {
    const std::size_t run_end = next_special(input, pos);
    preprocessed_.append(input.substr(pos, run_end - pos));
    pos = run_end;
    if (pos == input.size()) break;
    if (input[pos] == '\r') {
      preprocessed_ += '\n';
      ++pos;
      if (pos < input.size() && input[pos] == '\n') ++pos;
    } else if (const std::size_t length = unicode::well_formed_utf8_length(input, pos); length != 0) {
      preprocessed_.append(input.substr(pos, length));
      pos += length;
    } else {
      // The decoder consumes exactly the maximal ill-formed subpart.
      unicode::decode_utf8(input, pos);
      preprocessed_ += "\xEF\xBF\xBD";
    }
  }
  begin_ = p_ = preprocessed_.data();
  end_ = begin_ + preprocessed_.size();
}

}  // namespace zorvek::html::detail
