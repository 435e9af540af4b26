/*
 * Builds the handbook's request URLs by appending a query to the base URL, which is copied as it
 * stands and so must not carry a query already. Caller values pass through percent_encode, so an
 * "&" or "=" inside one cannot start another parameter.
 */
#include "lookup/url.h"

namespace zorvek::lookup {

namespace {

// RFC 3986 unreserved characters, plus the slash, which the handbook's
// queries may carry unescaped.
bool kept_as_is(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
         byte == '/';
}

}  // namespace

std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // A plain char may be signed, and a negative value would index outside kHex; "č" (C4 8D) comes
    // out as "%C4%8D".
    const auto byte = static_cast<unsigned char>(ch);
    if (kept_as_is(byte)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string word_url(std::string_view base_url, std::string_view word) {
  std::string url(base_url);
  url += "?slovo=";
  url += percent_encode(word);
  return url;
}

std::string id_url(std::string_view base_url, std::string_view id_value, std::string_view dotaz) {
  std::string url(base_url);
  url += "?id=";
  url += percent_encode(id_value);
  url += "&dotaz=";
  url += percent_encode(dotaz);
  url += "&ascii=0";
  return url;
}

}  // namespace zorvek::lookup
