// Character classes of the tokenizer and the run scanner the text states use.
// Internal to the HTML parser.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorvek::html::detail {

constexpr bool is_ascii_upper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool is_ascii_lower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool is_ascii_alpha(char c) {
  return is_ascii_upper(c) || is_ascii_lower(c);
}
constexpr bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_ascii_alphanumeric(char c) {
  return is_ascii_alpha(c) || is_ascii_digit(c);
}
constexpr bool is_ascii_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr char to_ascii_lower(char c) {
  return is_ascii_upper(c) ? static_cast<char>(c + 32) : c;
}

// The tokenizer's white space: TAB, LF, FF and SPACE (CR is gone after
// preprocessing).
constexpr bool is_tokenizer_space(char c) {
  return c == '\t' || c == '\n' || c == '\f' || c == ' ';
}

// Moves `p` past the tokenizer spaces that start [p, end).
inline void skip_spaces(const char*& p, const char* end) {
  while (p != end && is_tokenizer_space(*p))
    ++p;
}

// Appends the bytes [begin, end); the pointer-pair overload of
// std::string::append takes a much slower generic path.
inline void append_range(std::string& out, const char* begin, const char* end) {
  out.append(begin, static_cast<std::size_t>(end - begin));
}

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The bytes that end a run of ordinary characters in some state.
class StopSet {
 public:
  // `chars` may hold '\0' (pass a string_view built with its length).
  constexpr StopSet(std::string_view chars, bool stop_at_upper = false) {
    for (char c : chars)
      stop_[static_cast<unsigned char>(c)] = true;
    if (stop_at_upper) {
      for (char c = 'A'; c <= 'Z'; ++c)
        stop_[static_cast<unsigned char>(c)] = true;
    }
  }

  // The first position in [p, end) whose byte is in the set, or `end`.
  const char* scan(const char* p, const char* end) const {
    while (end - p >= 4) {
      if (stop_[static_cast<unsigned char>(p[0])]) return p;
      if (stop_[static_cast<unsigned char>(p[1])]) return p + 1;
      if (stop_[static_cast<unsigned char>(p[2])]) return p + 2;
      if (stop_[static_cast<unsigned char>(p[3])]) return p + 3;
      p += 4;
    }
    while (p != end && !stop_[static_cast<unsigned char>(*p)])
      ++p;
    return p;
  }

 private:
  std::array<bool, 256> stop_{};
};

}  // namespace zorvek::html::detail
