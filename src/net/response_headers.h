// What the HTTP client reads from the header lines of one response as they
// arrive: the status, the content coding, the declared length and the
// redirect target.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvek::net {

class ResponseHeaders {
 public:
  // Takes one header line as libcurl hands it over (with its line break).
  // A status line starts a new response: the headers of a redirect or of an
  // interim 1xx response are forgotten.
  void read_line(std::string_view line);

  long status() const { return status_; }
  // The Content-Encoding values, lower case, joined by ", "; empty if none.
  const std::string& content_encoding() const { return content_encoding_; }
  // True when Content-Length values disagree (across headers or inside one
  // comma-separated list): RFC 9112 makes such a response invalid.
  bool conflicting_lengths() const { return conflicting_lengths_; }
  // The first Location header as sent; empty if none.
  const std::string& location() const { return location_; }
  // True when a later Location header differs from the first: libcurl
  // follows one of them, and a check of the other would check the wrong
  // address.
  bool conflicting_locations() const { return conflicting_locations_; }
  // Whether the response is a redirect that libcurl follows.
  bool is_redirect() const { return status_ >= 300 && status_ <= 399 && status_ != 304; }

 private:
  void read_field(std::string_view name, std::string_view value);
  void add_length(std::string_view value);

  long status_ = 0;
  std::string content_encoding_;
  std::optional<std::string> content_length_;
  bool conflicting_lengths_ = false;
  std::string location_;
  bool has_location_ = false;
  bool conflicting_locations_ = false;
};

// True when `location`, resolved against an https address, is not itself an
// https address: it names another scheme (http:, ftp:, ...). A relative
// address keeps the https scheme.
bool leaves_https(std::string_view location);

}  // namespace zorvek::net
