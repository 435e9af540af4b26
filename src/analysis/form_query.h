// Reading the form-encoded query of an entry link's address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvek::analysis {

struct FormField {
  std::string name;
  std::string value;
};

// The query part of `url`: tab, carriage return and line feed are removed,
// then the text after the first "?" up to the first "#" is taken; empty when
// there is no "?" before the first "#".
std::string url_query(std::string_view url);

// Decodes one name or value: "+" reads as a space, "%" with two hexadecimal
// digits as that byte (any other "%" stays as it is), and the bytes are read
// as UTF-8 with U+FFFD for every ill-formed sequence.
std::string form_decode(std::string_view component);

// The fields of a query, in order. Fields are separated by "&" alone (";" is
// an ordinary character) and split at their first "="; a field with no "="
// or with an empty value is dropped.
std::vector<FormField> parse_form_query(std::string_view query);

// The first value given for `name`, or empty.
std::string first_form_value(const std::vector<FormField>& fields, std::string_view name);

}  // namespace zorvek::analysis
