// Form-encoded queries, read the way browsers and form libraries read them.
#include "analysis/form_query.h"

#include "unicode/unicode.h"

namespace zorvek::analysis {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string url_query(std::string_view url) {
  std::string cleaned;
  cleaned.reserve(url.size());
  for (char c : url) {
    if (c != '\t' && c != '\r' && c != '\n') cleaned += c;
  }
  const std::string_view without_fragment = std::string_view(cleaned).substr(0, cleaned.find('#'));
  const std::size_t question = without_fragment.find('?');
  if (question == std::string_view::npos) return {};
  return std::string(without_fragment.substr(question + 1));
}

std::string form_decode(std::string_view component) {
  std::string bytes;
  bytes.reserve(component.size());
  for (std::size_t i = 0; i < component.size(); ++i) {
    const char c = component[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%' && i + 2 < component.size() && hex_value(component[i + 1]) >= 0 &&
               hex_value(component[i + 2]) >= 0) {
      bytes += static_cast<char>(hex_value(component[i + 1]) * 16 + hex_value(component[i + 2]));
      i += 2;
    } else {
      bytes += c;
    }
  }
  // Escaped bytes and the text around them form one byte string; text that
  // arrived as UTF-8 decodes to itself, so decoding the whole at once gives
  // the same result as decoding each run of escapes on its own.
  return unicode::sanitize_utf8(bytes);
}

std::vector<FormField> parse_form_query(std::string_view query) {
  std::vector<FormField> fields;
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    const std::size_t eq = field.find('=');
    if (eq != std::string_view::npos && eq + 1 < field.size()) {
      fields.push_back({form_decode(field.substr(0, eq)), form_decode(field.substr(eq + 1))});
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return fields;
}

std::string first_form_value(const std::vector<FormField>& fields, std::string_view name) {
  for (const FormField& field : fields) {
    if (field.name == name) return field.value;
  }
  return {};
}

}  // namespace zorvek::analysis
