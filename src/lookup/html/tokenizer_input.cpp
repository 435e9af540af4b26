// Preprocessing of the input stream: CR LF and lone CR become LF, and every
// ill-formed UTF-8 sequence becomes U+FFFD. Most pages need neither, so the
// input is first checked, and copied only when something has to change.
#include "lookup/html/tokenizer_impl.h"
#include "lookup/unicode/unicode.h"

namespace zorvek::html::detail {

namespace {

// Length of the well-formed UTF-8 sequence at `text[pos]` (a non-ASCII lead
// byte), or zero when the bytes there are ill-formed.
std::size_t well_formed_length(std::string_view text, std::size_t pos) {
  std::size_t next = pos;
  const char32_t c = unicode::decode_utf8(text, next);
  const std::size_t length = next - pos;
  // The decoder answers U+FFFD both for ill-formed bytes and for a real
  // U+FFFD, which is the only three-byte sequence EF BF BD.
  if (c == unicode::kReplacementCharacter && text.compare(pos, length, "\xEF\xBF\xBD") != 0) {
    return 0;
  }
  return length;
}

// Position of the first byte that preprocessing would change, or the size.
std::size_t first_change(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      if (byte == '\r') return pos;
      ++pos;
      continue;
    }
    const std::size_t length = well_formed_length(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return pos;
}

}  // namespace

void TokenizerImpl::preprocess(std::string_view input) {
  std::size_t pos = first_change(input);
  if (pos == input.size()) {
    begin_ = p_ = input.data();
    end_ = begin_ + input.size();
    return;
  }
  preprocessed_.reserve(input.size() + 16);
  preprocessed_.assign(input.substr(0, pos));
  while (pos < input.size()) {
    const auto byte = static_cast<unsigned char>(input[pos]);
    if (byte == '\r') {
      preprocessed_ += '\n';
      ++pos;
      if (pos < input.size() && input[pos] == '\n') ++pos;
    } else if (byte < 0x80) {
      preprocessed_ += static_cast<char>(byte);
      ++pos;
    } else if (const std::size_t length = well_formed_length(input, pos); length != 0) {
      preprocessed_.append(input.substr(pos, length));
      pos += length;
    } else {
      // The decoder has consumed exactly the maximal ill-formed subpart.
      unicode::decode_utf8(input, pos);
      preprocessed_ += "\xEF\xBF\xBD";
    }
  }
  begin_ = p_ = preprocessed_.data();
  end_ = begin_ + preprocessed_.size();
}

}  // namespace zorvek::html::detail
