/*
 * Folds a response's header lines, one at a time, into a small record, and judges redirect
 * targets. A status line resets the record; any other line with a colon is split into a
 * lower-cased name and a trimmed value. Repeated fields are joined or compared with the first, and
 * a disagreement stays flagged until the next status line.
 */
#include "net/response_headers.h"

#include <cctype>

#include "unicode/unicode.h"

namespace zorvek::net {

namespace {

// "HTTP/1.1 404 Not Found" or "HTTP/2 200": the number after the first space.
long status_of(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  long status = 0;
  // Stops at the first non-digit: "404 Not Found" gives 4, 40, 404. No digit leaves 0.
  for (std::size_t i = space + 1;
       i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
    status = status * 10 + (line[i] - '0');
  return status;
}

}  // namespace

void ResponseHeaders::read_line(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    *this = ResponseHeaders();
    status_ = status_of(line);
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return;  // the blank line, or a broken one
  read_field(unicode::ascii_lower(unicode::trim_ascii(line.substr(0, colon))),
             unicode::trim_ascii(line.substr(colon + 1)));
}

void ResponseHeaders::read_field(std::string_view name, std::string_view value) {
  if (name == "content-encoding") {
    if (!content_encoding_.empty()) content_encoding_ += ", ";
    content_encoding_ += unicode::ascii_lower(value);
  } else if (name == "content-length") {
    std::size_t start = 0;
    // For "5, 5" start goes 0, 2, 5 and passes the size, 4. The <= also yields an empty last
    // piece, so "5," is a conflict.
    while (start <= value.size()) {
      const auto comma = std::min(value.find(',', start), value.size());
      add_length(unicode::trim_ascii(value.substr(start, comma - start)));
      start = comma + 1;
    }
  } else if (name == "location") {
    // A separate flag, because an empty first Location still counts as one.
    if (!has_location_) {
      location_ = std::string(value);
      has_location_ = true;
    } else if (value != location_) {
      conflicting_locations_ = true;
    }
  }
}

void ResponseHeaders::add_length(std::string_view value) {
  // Compared as text, so "5" and "05" conflict.
  if (!content_length_) {
    content_length_ = std::string(value);
  } else if (*content_length_ != value) {
    conflicting_lengths_ = true;
  }
}

bool leaves_https(std::string_view location) {
  location = unicode::trim_ascii(location);
  // A scheme is letters, digits, "+", "-" and "." before the first ":",
  // starting with a letter; anything else before a ":" makes a relative path.
  const auto colon = location.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = location.substr(0, colon);
  // "//host:8443/x" ends here: no scheme, so https stays.
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  for (const char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return false;
  }
  return unicode::ascii_lower(scheme) != "https";
}

}  // namespace zorvek::net
